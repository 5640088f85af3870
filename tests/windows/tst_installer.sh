#!/usr/bin/env bash
# Makes the installer from this build and does with it what a teacher does, in a Wine prefix of
# its own: installs it silently, starts the program from its Start-menu shortcut and removes it
# again with the uninstaller registered with Windows. Needs a display (the program's window).
# Usage: tst_installer.sh CPACK CPackConfig.cmake WINE
set -euo pipefail
cpack=$1
config=$2
wine=$3
title="Регулирование силы тока реостатом"

scratch=$(mktemp -d)
export WINEPREFIX=$scratch/prefix
unset WINEPATH # the installed program must find everything it needs beside it
trap '"$(dirname "$wine")/wineserver" --kill 2>/dev/null || true; rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$cpack" --config "$config" -G NSIS -B "$scratch" >"$scratch/cpack.log" 2>&1 || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
setups=("$scratch"/*-setup.exe)
[ -f "${setups[0]}" ] || { echo "FAIL: cpack made no -setup.exe" >&2; exit 1; }

"$wine" wineboot --init >/dev/null 2>&1
timeout 120 "$wine" "${setups[0]}" /S || fail "the silent install ended with status $?"

folder="$WINEPREFIX/drive_c/Program Files/Rheostat Lab"
for file in rheostat.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Svg.dll libstdc++-6.dll \
    libgcc_s_seh-1.dll libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
    Uninstall.exe; do
    [ -f "$folder/$file" ] || fail "not installed: $file"
done

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Rheostat Lab'
registration() { # the key as UTF-8 text; reg's console output would lose the Russian
    "$wine" reg export "$uninstall_key" "$scratch/key.reg" /y >/dev/null 2>&1 &&
        iconv -f UTF-16 -t UTF-8 "$scratch/key.reg" | tr -d '\r'
}
registered=$(registration || true)
grep -q "\"DisplayName\"=\"$title\"" <<<"$registered" || fail "no uninstaller registered as \"$title\""
grep -q '"UninstallString"=.*Uninstall.exe' <<<"$registered" || fail "no UninstallString registered"

shortcut=$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name "$title.lnk" | head -n 1)
if [ -z "$shortcut" ]; then
    fail "no Start-menu shortcut \"$title.lnk\""
else
    # The shell follows the shortcut to its target; the window appears under its caption. (Wine's
    # start takes the shortcut's own path in Latin letters only.)
    cp "$shortcut" "$scratch/shortcut.lnk"
    "$wine" start /unix "$scratch/shortcut.lnk"
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --name "$title" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || fail "the program did not start from its shortcut"
    "$(dirname "$wine")/wineserver" --kill
fi

"$wine" "$folder/Uninstall.exe" /S
for _ in $(seq 150); do # the uninstaller runs on from a copy of itself
    [ -e "$folder/Uninstall.exe" ] || break
    sleep 0.2
done
[ ! -e "$folder/rheostat.exe" ] || fail "the uninstaller left the program"
[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu*' -name "$title.lnk")" ] ||
    fail "the uninstaller left the shortcut"
registration >/dev/null && fail "the uninstaller left its registration"

((failures == 0)) || exit 1
echo "$(basename "${setups[0]}"): installed silently, started from its shortcut, removed"
