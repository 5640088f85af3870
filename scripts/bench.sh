#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and prints one table of benchmark figures:
# the scene timings beside a surface fill, and the start-up to the first shown frame and the peak
# memory beside a minimal Qt window, and the CPU time of a knob drag on an X server beside a bare
# window; at scale 1 and again at scale 2; then the CPU time idle on a bare X server. A
# measurement that fails or gives no figure stops the table with a message and a failure.
# Usage: scripts/bench.sh [RUNS [PART...]]  RUNS of the scene timings (2000); the parts, all
#                                           unless named: scene, startup, drag, idle
set -euo pipefail
shopt -s inherit_errexit
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-2000}
parts=" ${*:2} "
[ "$parts" = "  " ] && parts=" scene startup drag idle "
"$top/scripts/packages.sh" xdotool >/dev/null
"$top/scripts/setup.sh" release >/dev/null
bench=$top/build/release/bench
export QT_QPA_PLATFORM=offscreen

wanted() { [[ $parts == *" $1 "* ]]; }

fail() {
    echo "scripts/bench.sh: $*" >&2
    exit 1
}

# measure VAR COUNT WHAT COMMAND...: runs a measurement and sets VAR to the COUNT numbers it
# prints; the bench stops with a message where it fails or prints anything else.
measure() {
    local out number='[0-9]+(\.[0-9]+)?'
    out=$("${@:4}") || fail "$3 failed (exit $?)"
    if ! [[ $out =~ ^[[:space:]]*$number([[:space:]]+$number)*[[:space:]]*$ ]] || [ "$(wc -w <<<"$out")" != "$2" ]; then
        fail "$3 gave no figure: '$out'"
    fi
    printf -v "$1" %s "$out"
}

# Median wall time (us) of 21 starts of a program (with its arguments) to its first shown frame,
# and its peak resident memory (KiB).
startup() {
    local times=() peak
    for _ in $(seq 21); do
        local start end
        start=$(date +%s%N)
        peak=$("$@" 2>/dev/null) || return
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 11p)
    echo "$median $peak"
}

row() { # name figure reference
    awk -v name="$1" -v figure="$2" -v reference="$3" 'BEGIN {
        printf "%-36s %10.1f %8s %8s %10.1f %7.2fx\n", name, figure, "", "", reference, figure / reference }'
}

ms() { awk "BEGIN { print $1 / 1000 }"; }

printf '%-36s %10s %8s %8s %10s %8s\n' "" "median" "p10" "p90" "reference" "ratio"
received=()
# Each scale in its own runs: the program beside its references at the same scale.
for scale in 1 2; do
    export QT_SCALE_FACTOR=$scale
    at=$([ "$scale" = 1 ] && echo "" || echo " @$scale")
    if wanted scene; then
        scene=$("$bench/bench_scene" "$runs" 2>/dev/null) || fail "the scene timings$at failed (exit $?)"
        [ -n "$scene" ] || fail "the scene timings$at gave no figure"
        echo "$scene"
    fi
    if wanted startup; then
        measure lab 2 "the start-up of startup_lab$at" startup "$bench/startup_lab"
        measure minimal 2 "the start-up of startup_minimal$at" startup "$bench/startup_minimal"
        read -r lab_us lab_kb <<<"$lab"
        read -r min_us min_kb <<<"$minimal"
        row "start-up to first frame$at (ms)" "$(ms "$lab_us")" "$(ms "$min_us")"
        if [ "$scale" != 1 ]; then # the pictures at the screen's resolution follow the first frame
            measure sharp 2 "the start-up to sharp pictures$at" startup "$bench/startup_lab" sharp
            row "start-up to sharp pictures$at (ms)" "$(ms "${sharp%% *}")" "$(ms "$min_us")"
        fi
        row "peak resident memory$at (KiB)" "$lab_kb" "$min_kb"
    fi
    if wanted drag; then
        measure drag 8 "the knob drag on X11$at" "$top/bench/x11_drag.sh" "$bench"
        read -r drag_us bare_us repainting_us areas_us drag_moved bare_moved repainting_moved \
            areas_moved <<<"$drag"
        row "knob drag on X11$at (us/movement)" "$drag_us" "$bare_us"
        row "  beside a repainting window$at" "$drag_us" "$repainting_us"
        row "  beside the same areas repainted$at" "$drag_us" "$areas_us"
        received+=("scale $scale: the window $drag_moved, bare $bare_moved,\
 repainting $repainting_moved, same areas $areas_moved")
    fi
done
if wanted idle; then
    measure idle 1 "the idle time on a bare X server" "$top/bench/x11_idle.sh" "$top/build/release/src/rheostat"
    printf '%-36s %10s\n' "idle on a bare X server, 3 s (ms)" "$idle"
fi
echo "references: a 641 x 473 surface filled and copied; a minimal Qt window of the same size;"
echo "a bare Qt window of the same size on its own Xvfb, receiving the same pointer movements,"
echo "that window repainting a knob-sized area at the pointer on each movement, and repainting"
echo "on each movement the areas that the program's window changes (the knob's, the needle's,"
echo "the glow's, the plot's new segment);"
echo "@2: the window at scale 2 (QT_SCALE_FACTOR=2), beside its references at scale 2"
if [ ${#received[@]} -gt 0 ]; then
    echo "pointer movements received in the drags on X11 (400 a drag, 11 drags each):"
    printf '  %s\n' "${received[@]}"
fi
