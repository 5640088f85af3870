#!/usr/bin/env bash
# Start-up to the first shown frame of the Windows build under Wine on Xvfb, with the windows
# platform, beside a minimal Qt window of the same size built the same way: the median of
# 21 starts each, one after the other, so that Wine's server stays up between them. Needs build/windows from
# scripts/windows.sh. Usage: scripts/windows-bench.sh [runs]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build/windows
runs=${1:-21}
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
qt=$(sed -n 's/^Qt6_DIR:[A-Z]*=\(.*\)\/lib\/cmake\/Qt6$/\1/p' "$build/CMakeCache.txt")
runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)

scratch=$(mktemp -d)
display=:$((80 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display WINEPREFIX=$scratch/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export WINEPATH="Z:$qt/bin;Z:$(dirname "$runtime");Z:/usr/x86_64-w64-mingw32/lib"
trap '"$(dirname "$wine")/wineserver" --kill 2>/dev/null || true
      kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
"$wine" wineboot --init >/dev/null 2>&1
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1

median_ms() { # program
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$wine" "$1" >/dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

lab=$(median_ms "$build/bench/startup_lab.exe")
minimal=$(median_ms "$build/bench/startup_minimal.exe")
awk -v lab="$lab" -v minimal="$minimal" 'BEGIN {
    printf "start-up to first frame under Wine (ms): %d, a minimal window %d, ratio %.2fx\n",
        lab, minimal, lab / minimal }'
