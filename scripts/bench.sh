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
"$top/scripts/packages.sh" xdotool libxcb-damage0-dev >/dev/null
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

# One start of a program (with its arguments) to its first shown frame: its wall time (us) and
# its peak resident memory (KiB); nothing where it fails.
started() {
    local start end peak
    start=$(date +%s%N)
    peak=$("$@" 2>/dev/null) || return
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $peak"
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

# 21 starts of the program, each opening the procedure page for the first time and again: the
# median time (us) of each opening, to its frame.
openings() {
    local first=() later=() one f l
    for _ in $(seq 21); do
        one=$("$bench/page_opening" 2>/dev/null) || return
        read -r f l <<<"$one"
        first+=("$f")
        later+=("$l")
    done
    echo "$(median "${first[@]}") $(median "${later[@]}")"
}

# 21 starts each of the program (startup_lab, with the arguments given) and of the minimal
# window, in turn: the median wall time (us) and the peak memory (KiB) of each.
startups() {
    local lab=() minimal=() one us lab_kb minimal_kb
    for _ in $(seq 21); do
        one=$(started "$bench/startup_lab" "$@") || return
        read -r us lab_kb <<<"$one"
        lab+=("$us")
        one=$(started "$bench/startup_minimal") || return
        read -r us minimal_kb <<<"$one"
        minimal+=("$us")
    done
    echo "$(median "${lab[@]}") $lab_kb $(median "${minimal[@]}") $minimal_kb"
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
        measure startup 4 "the start-up$at" startups
        read -r lab_us lab_kb min_us min_kb <<<"$startup"
        row "start-up to first frame$at (ms)" "$(ms "$lab_us")" "$(ms "$min_us")"
        if [ "$scale" != 1 ]; then # the pictures at the screen's resolution follow the first frame
            measure sharp 4 "the start-up to sharp pictures$at" startups sharp
            read -r sharp_us _ sharp_min_us _ <<<"$sharp"
            row "start-up to sharp pictures$at (ms)" "$(ms "$sharp_us")" "$(ms "$sharp_min_us")"
        fi
        row "peak resident memory$at (KiB)" "$lab_kb" "$min_kb"
        measure opening 2 "the procedure page's openings$at" openings
        read -r first_us later_us <<<"$opening"
        row "procedure page first opened$at (ms)" "$(ms "$first_us")" "$(ms "$later_us")"
        # The start-up where the pupil sees it: to the first frame the X server shows, beside the
        # minimal window started the same way (bench/x11_startup.sh).
        measure x11_startup 2 "the start-up shown on X11$at" "$top/tests/on_desktop.sh" 2048x1400 \
            "$top/bench/x11_startup.sh" "$bench/first_shown" "$top/build/release/src/rheostat" \
            "$bench/startup_minimal"
        read -r x11_lab_ms x11_min_ms <<<"$x11_startup"
        row "start-up shown on X11$at (ms)" "$x11_lab_ms" "$x11_min_ms"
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
echo "references: a 641 x 473 surface filled and copied; a minimal Qt window of the same size"
echo "with the bar's five buttons (on X11: on Xvfb with openbox, to the first frame the server shows);"
echo "the procedure page opened again, in the same start, for its first opening;"
echo "a bare Qt window of the same size on its own Xvfb, receiving the same pointer movements,"
echo "that window repainting a knob-sized area at the pointer on each movement, and repainting"
echo "on each movement the areas that the program's window changes (the knob's, the needle's,"
echo "the glow's, the plot's new segment);"
echo "@2: the window at scale 2 (QT_SCALE_FACTOR=2), beside its references at scale 2"
if [ ${#received[@]} -gt 0 ]; then
    echo "pointer movements received in the drags on X11 (400 a drag, 11 drags each):"
    printf '  %s\n' "${received[@]}"
fi
