#!/usr/bin/env bash
# Start-up to the first shown frame of the Windows build under Wine on a private Xvfb, with the
# windows platform, beside a minimal Qt window of the same size built the same way: at 100 % and
# at Windows' own 150 % (LogPixels 144), where one more row times the start-up to the first frame
# with the pictures drawn at the screen's resolution. Each figure is the median of 21 starts, one
# after the other, so that Wine's server stays up between them. Needs build/windows from
# scripts/windows.sh. Usage: scripts/windows-bench.sh [runs]
# A start that fails stops the script: every command substitution is a plain assignment of its
# own, as the status of one inside a command's arguments, or an export, would go unheeded.
set -euo pipefail
shopt -s inherit_errexit
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build/windows
runs=${1:-21}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "Usage: scripts/windows-bench.sh [runs]" >&2; exit 2; }
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
qt=$(sed -n 's/^Qt6_DIR:[A-Z]*=\(.*\)\/lib\/cmake\/Qt6$/\1/p' "$build/CMakeCache.txt")
runtime=$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)

# shellcheck source=scripts/xvfb.sh
source "$top/scripts/xvfb.sh"
scratch=$(mktemp -d)
trap 'for prefix in "$scratch"/*/; do
          WINEPREFIX=$prefix "$(dirname "$wine")/wineserver" --kill 2>/dev/null || true
      done
      kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$scratch"' EXIT
start_xvfb 2048x1400
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
WINEPATH="Z:$qt/bin;Z:$(dirname "$runtime");Z:/usr/x86_64-w64-mingw32/lib"
export WINEPATH

median_ms() { # program [argument]
    local times=()
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$wine" "$@" >/dev/null 2>&1 || {
            echo "windows-bench: $* ended with status $?" >&2
            return 1
        }
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

row() { # name figure reference
    awk -v name="$1" -v figure="$2" -v reference="$3" 'BEGIN {
        printf "%-52s %6d ms, a minimal window %6d ms, ratio %.2fx\n",
            name, figure, reference, figure / reference }'
}

for scale in 100:96 150:144; do
    export WINEPREFIX=$scratch/${scale%%:*}
    "$top/scripts/wine-prefix.sh" "$wine" "$WINEPREFIX" "${scale#*:}"
    at="under Wine at ${scale%%:*} %"
    minimal=$(median_ms "$build/bench/startup_minimal.exe")
    lab=$(median_ms "$build/bench/startup_lab.exe")
    row "start-up to first frame $at" "$lab" "$minimal"
    if [ "${scale%%:*}" != 100 ]; then
        sharp=$(median_ms "$build/bench/startup_lab.exe" sharp)
        row "  to first frame with sharp pictures $at" "$sharp" "$minimal"
    fi
done
