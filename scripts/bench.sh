#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and prints one table of benchmark figures:
# the scene timings beside a surface fill, and the start-up to the first shown frame and the peak
# memory beside a minimal Qt window, and the CPU time of a knob drag on an X server beside a bare
# window; at scale 1 and again at scale 2. Usage: scripts/bench.sh [runs]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/packages.sh" xdotool libxcb-damage0-dev >/dev/null
"$top/scripts/setup.sh" release >/dev/null
bench=$top/build/release/bench
export QT_QPA_PLATFORM=offscreen

# One start of a program (with its arguments) to its first shown frame: its wall time (us) and
# its peak resident memory (KiB).
started() {
    local start end peak
    start=$(date +%s%N)
    peak=$("$@" 2>/dev/null)
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $peak"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# 21 starts each of the program (startup_lab, with the arguments given) and of the minimal
# window, in turn: the median wall time (us) and the peak memory (KiB) of each.
startups() {
    local lab=() minimal=() us lab_kb minimal_kb
    for _ in $(seq 21); do
        read -r us lab_kb <<<"$(started "$bench/startup_lab" "$@")"
        lab+=("$us")
        read -r us minimal_kb <<<"$(started "$bench/startup_minimal")"
        minimal+=("$us")
    done
    echo "$(median "${lab[@]}") $lab_kb $(median "${minimal[@]}") $minimal_kb"
}

row() { # name figure reference
    awk -v name="$1" -v figure="$2" -v reference="$3" 'BEGIN {
        printf "%-36s %10.1f %8s %8s %10.1f %7.2fx\n", name, figure, "", "", reference, figure / reference }'
}

printf '%-36s %10s %8s %8s %10s %8s\n' "" "median" "p10" "p90" "reference" "ratio"
received=()
# Each scale in its own runs: the program beside its references at the same scale.
for scale in 1 2; do
    export QT_SCALE_FACTOR=$scale
    at=$([ "$scale" = 1 ] && echo "" || echo " @$scale")
    "$bench/bench_scene" "${1:-2000}" 2>/dev/null
    read -r lab_us lab_kb min_us min_kb < <(startups)
    row "start-up to first frame$at (ms)" "$(awk "BEGIN { print $lab_us / 1000 }")" \
        "$(awk "BEGIN { print $min_us / 1000 }")"
    if [ "$scale" != 1 ]; then # the pictures at the screen's resolution follow the first frame
        read -r sharp_us _ sharp_min_us _ < <(startups sharp)
        row "start-up to sharp pictures$at (ms)" "$(awk "BEGIN { print $sharp_us / 1000 }")" \
            "$(awk "BEGIN { print $sharp_min_us / 1000 }")"
    fi
    row "peak resident memory$at (KiB)" "$lab_kb" "$min_kb"

    # The start-up where the pupil sees it: to the first frame the X server shows, beside the
    # minimal window started the same way (bench/x11_startup.sh).
    # A failed start stops the bench: the status of a plain assignment is heeded.
    x11_startup=$("$top/tests/on_desktop.sh" 2048x1400 "$top/bench/x11_startup.sh" \
        "$bench/first_shown" "$top/build/release/src/rheostat" "$bench/startup_minimal")
    read -r x11_lab_ms x11_min_ms <<<"$x11_startup"
    row "start-up shown on X11$at (ms)" "$x11_lab_ms" "$x11_min_ms"

    read -r drag_us bare_us repainting_us areas_us drag_moved bare_moved repainting_moved \
        areas_moved < <("$top/bench/x11_drag.sh" "$bench")
    row "knob drag on X11$at (us/movement)" "$drag_us" "$bare_us"
    row "  beside a repainting window$at" "$drag_us" "$repainting_us"
    row "  beside the same areas repainted$at" "$drag_us" "$areas_us"
    received+=("scale $scale: the window $drag_moved, bare $bare_moved,\
 repainting $repainting_moved, same areas $areas_moved")
done
printf '%-36s %10s\n' "idle on a bare X server, 3 s (ms)" \
    "$("$top/bench/x11_idle.sh" "$top/build/release/src/rheostat")"
echo "references: a 641 x 473 surface filled and copied; a minimal Qt window of the same size"
echo "with the bar's five buttons (on X11: on Xvfb with openbox, to the first frame the server shows);"
echo "a bare Qt window of the same size on its own Xvfb, receiving the same pointer movements,"
echo "that window repainting a knob-sized area at the pointer on each movement, and repainting"
echo "on each movement the areas that the program's window changes (the knob's, the needle's,"
echo "the glow's, the plot's new segment);"
echo "@2: the window at scale 2 (QT_SCALE_FACTOR=2), beside its references at scale 2"
echo "pointer movements received in the drags on X11 (400 a drag, 11 drags each):"
printf '  %s\n' "${received[@]}"
