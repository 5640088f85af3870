#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian (or Ubuntu) and checks it under Wine:
#  - installs what is missing: the MinGW-w64 compiler (POSIX threads), Wine, NSIS, Xvfb, xdotool;
#  - builds Qt for Windows with Qt SVG once, into a cache folder outside the clone
#    (scripts/windows-qt.sh);
#  - builds the program and its tests for Windows in build/windows;
#  - runs the whole suite under Wine on a private Xvfb, the scale tests at Windows' own display
#    scales of 100, 125, 150 and 200 %;
#  - makes build/windows/*-win64.zip, portable, and build/windows/*-win64-setup.exe, the installer;
#  - starts the program from the zip under Wine at 150 % and saves a screenshot of each page,
#    build/windows/page-{title,procedure,experiment}.png.
# Usage: scripts/windows.sh         build, test, package
#        scripts/windows.sh soak    build, then only the soak (tst_soak.exe) under Wine, as
#                                   scripts/soak.sh windows sets it
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build/windows
mode=${1:-test}

"$top/scripts/packages.sh" g++-mingw-w64-x86-64-posix wine64 nsis xvfb xdotool imagemagick
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
qt=$("$top/scripts/windows-qt.sh")

"$qt/bin/qt-cmake" -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRHEOSTAT_WERROR=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" >/dev/null
cmake --build "$build"

# shellcheck source=scripts/xvfb.sh
source "$top/scripts/xvfb.sh"
scratch=$(mktemp -d)
trap 'WINEPREFIX=$scratch/prefix "$(dirname "$wine")/wineserver" --kill 2>/dev/null || true
      kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$scratch"' EXIT
start_xvfb 2560x1600 # the window at 200 % is 1984 x 1338

if [ "$mode" = soak ]; then
    ctest --test-dir "$build" -R '^tst_soak$' --timeout 86400 --verbose
    exit
fi
ctest --test-dir "$build" --output-on-failure

rm -f "$build"/*-win64.zip "$build"/*-win64-setup.exe
cpack --config "$build/CPackConfig.cmake" -B "$build/packages" >/dev/null
mv "$build"/packages/*-win64.zip "$build"/packages/*-win64-setup.exe "$build/"

# The program as a teacher unpacks it, in a fresh prefix at Windows' 150 %, page by page as the
# pupil opens them, with an empty home; once closed it has left nothing there, nor in the
# prefix's users' folders.
logpixels=144
"$top/scripts/wine-prefix.sh" "$wine" "$scratch/prefix" $logpixels
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
(cd "$scratch" && cmake -E tar xf "$build"/*-win64.zip)
users() { (cd "$WINEPREFIX/drive_c/users" && find . | LC_ALL=C sort); }
users >"$scratch/users-before"
mkdir "$scratch/home"
env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$scratch/home" \
    "$wine" "$(find "$scratch" -name rheostat.exe)" >/dev/null 2>&1 &
program=$!
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name 'Регулирование' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "The program did not show its window under Wine" >&2; exit 1; }
scaled() { echo $(($1 * logpixels / 96)); }
for page in title:65 procedure:201 experiment:337; do # the bar buttons' centres
    xdotool mousemove --window "$window" "$(scaled "${page#*:}")" "$(scaled 644)" click 1
    sleep 2 # the pictures at the screen's resolution come a moment after the page
    import -window "$window" "$build/page-${page%%:*}.png"
done
xdotool mousemove --window "$window" "$(scaled 900)" "$(scaled 644)" click 1 # "Закрыть"
timeout 20 tail --pid="$program" -f /dev/null || { echo "The program did not close under Wine" >&2; exit 1; }
"$(dirname "$wine")/wineserver" --wait
left=$(find "$scratch/home" -mindepth 1; users | LC_ALL=C comm -13 "$scratch/users-before" -)
[ -z "$left" ] || { printf 'The program left under Wine:\n%s\n' "$left" >&2; exit 1; }
echo "The program under Wine left nothing in its home or the prefix's users' folders"

ls -l "$build"/*-win64.zip "$build"/*-win64-setup.exe "$build"/page-*.png
