#!/usr/bin/env bash
# Start-up of the Windows build under Wine on a private Xvfb with openbox (tests/on_desktop.sh),
# with the windows platform, to the first frame the X server shows (bench/x11_startup.sh, as
# scripts/bench.sh on X11), beside a minimal Qt window of the same size with the bar's five
# buttons, built and started the same way, in turn: at 100 % and at Windows' own 200 % (LogPixels
# 192). Each figure is the median of 21 starts, one after the other, so that Wine's server stays
# up between them. At 150 % one more row times the start-up to the first frame with the pictures
# drawn at the screen's resolution, to the end of the process that paints it. Needs build/windows
# from scripts/windows.sh. Usage: scripts/windows-bench.sh [runs]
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
# The watcher of the first frame is a Linux program, built in the release tree.
"$top/scripts/packages.sh" libxcb-damage0-dev >/dev/null
(cd "$top" && cmake --preset release >/dev/null && cmake --build --preset release --target first_shown >/dev/null)
first_shown=$top/build/release/bench/first_shown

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

for scale in 100:96 200:192 150:144; do
    export WINEPREFIX=$scratch/${scale%%:*}
    "$top/scripts/wine-prefix.sh" "$wine" "$WINEPREFIX" "${scale#*:}"
    at="under Wine at ${scale%%:*} %"
    if [ "${scale%%:*}" = 150 ]; then # the pictures at the screen's resolution follow the first frame
        minimal=$(median_ms "$build/bench/startup_minimal.exe")
        sharp=$(median_ms "$build/bench/startup_lab.exe" sharp)
        row "to first frame with sharp pictures $at" "$sharp" "$minimal"
        continue
    fi
    shown=$(LAUNCH="env QT_QPA_PLATFORM=windows $wine" "$top/tests/on_desktop.sh" 2048x1400 \
        "$top/bench/x11_startup.sh" "$first_shown" "$build/src/rheostat.exe" \
        "$build/bench/startup_minimal.exe" "$runs")
    read -r lab minimal <<<"$shown"
    row "start-up, first frame shown $at" "$lab" "$minimal"
done
