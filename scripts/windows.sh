#!/usr/bin/env bash
# Builds the program for 64-bit Windows on Debian (or Ubuntu) and checks it under Wine:
#  - installs what is missing: the MinGW-w64 compiler (POSIX threads), Wine, NSIS, Xvfb, xdotool;
#  - builds Qt for Windows once, into a cache folder outside the clone (scripts/windows-qt.sh);
#  - builds the program and its tests for Windows in build/windows;
#  - runs the whole suite under Wine, on Xvfb for the tests that need the windows platform;
#  - makes build/windows/*-win64.zip, portable, and build/windows/*-win64-setup.exe, the installer;
#  - starts the program from the zip under Wine on Xvfb and saves a screenshot of each page,
#    build/windows/page-{title,procedure,experiment}.png.
# Usage: scripts/windows.sh
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build/windows

"$top/scripts/packages.sh" g++-mingw-w64-x86-64-posix wine64 nsis xvfb xdotool imagemagick
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
qt=$("$top/scripts/windows-qt.sh")

"$qt/bin/qt-cmake" -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRHEOSTAT_WERROR=ON -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" >/dev/null
cmake --build "$build"

display=:$((80 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
scratch=$(mktemp -d)
trap 'WINEPREFIX=$scratch/prefix "$(dirname "$wine")/wineserver" --kill 2>/dev/null || true
      kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
export DISPLAY=$display

ctest --test-dir "$build" --output-on-failure

rm -f "$build"/*-win64.zip "$build"/*-win64-setup.exe
cpack --config "$build/CPackConfig.cmake" -B "$build/packages" >/dev/null
mv "$build"/packages/*-win64.zip "$build"/packages/*-win64-setup.exe "$build/"

# The program as a teacher unpacks it, in a fresh prefix, page by page as the pupil opens them.
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
"$wine" wineboot --init >/dev/null 2>&1
# Wine has no Arial; Liberation Sans, of the same metrics, answers for it as on the teacher's PC.
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
(cd "$scratch" && cmake -E tar xf "$build"/*-win64.zip)
"$wine" "$(find "$scratch" -name rheostat.exe)" >/dev/null 2>&1 &
disown
window=
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name 'Регулирование' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "The program did not show its window under Wine" >&2; exit 1; }
for page in title:65 procedure:201 experiment:337; do # the bar buttons' centres
    xdotool mousemove --window "$window" "${page#*:}" 644 click 1
    sleep 1
    import -window "$window" "$build/page-${page%%:*}.png"
done

ls -l "$build"/*-win64.zip "$build"/*-win64-setup.exe "$build"/page-*.png
