#!/usr/bin/env bash
# CPU time per pointer movement of a knob drag on a real X server (Xvfb, the xcb platform): the
# program's window (drag_lab) beside a bare window of the same size (bare_window), beside that
# bare window repainting a knob-sized area at the pointer on each movement (bare_window repaint),
# and beside a window repainting the areas that the program's window changes (areas_window),
# each on an Xvfb of its own, receiving the same movements, drag for drag in turn. A drag presses
# the knob, moves the pointer one logical pixel a step to the travel's left end, to its right end
# and back, then releases it; the CPU time is that of all the process's threads from the press to
# the release. Prints the medians of the program, the bare window, the repainting one and the
# one repainting the same areas (us per movement received), then the movements each received in
# all.
# Usage: bench/x11_drag.sh BENCH_DIR [DRAGS]
set -euo pipefail
bench=$1
runs=${2:-11}
export QT_QPA_PLATFORM=xcb
tmp=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$tmp"' EXIT

# launch NAME PROGRAM [ARG...]: starts an Xvfb on a free display and the program on it, and opens
# ${NAME}_to (its input) and ${NAME}_from (its output); sets ${NAME}_pid and ${NAME}_display.
launch() {
    local name=$1 program=$2 display
    Xvfb -displayfd 3 -screen 0 2048x1400x24 -nolisten tcp 3>"$tmp/$name.display" 2>/dev/null &
    pids+=($!)
    until [ -s "$tmp/$name.display" ]; do sleep 0.05; done
    display=:$(head -n 1 "$tmp/$name.display")
    mkfifo "$tmp/$name.in" "$tmp/$name.out"
    DISPLAY=$display "$program" "${@:3}" <"$tmp/$name.in" >"$tmp/$name.out" 2>/dev/null &
    pids+=($!)
    printf -v "${name}_pid" %s $!
    printf -v "${name}_display" %s "$display"
    exec {to}>"$tmp/$name.in" {from}<"$tmp/$name.out"
    printf -v "${name}_to" %s $to
    printf -v "${name}_from" %s $from
}

# shellcheck source=bench/cpu_time.sh
source "$(dirname "${BASH_SOURCE[0]}")/cpu_time.sh"

# Waits until the process has handled everything sent to it: it spends no more CPU time.
settle() {
    local before after
    after=$(cpu_ns "$1")
    while before=$after && sleep 0.2 && after=$(cpu_ns "$1") && ((after - before > 200000)); do :; done
}

moved() { # TO FROM: the movements the program has received so far
    echo >&"$1"
    local count
    read -r count <&"$2"
    echo "$count"
}

# run NAME WINDOW: one drag in the named program's window; prints its CPU time (ns) and the
# movements it received.
run() {
    local name=$1 window=$2 pid to from display
    pid=${name}_pid to=${name}_to from=${name}_from display=${name}_display
    pid=${!pid} to=${!to} from=${!from} display=${!display}
    DISPLAY=$display xdotool mousemove --window "$window" "$grab_x" "$grab_y" mousedown 1
    settle "$pid"
    local count cpu
    count=$(moved "$to" "$from")
    cpu=$(cpu_ns "$pid")
    DISPLAY=$display xdotool "${path[@]/#WINDOW/$window}"
    settle "$pid"
    cpu=$(($(cpu_ns "$pid") - cpu))
    count=$(($(moved "$to" "$from") - count))
    DISPLAY=$display xdotool mouseup 1
    echo "$cpu $count"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

launch lab "$bench/drag_lab"
read -r lab_window grab_x grab_y leftmost rightmost <&"$lab_from"
launch bare "$bench/bare_window"
read -r bare_window <&"$bare_from"
launch repainting "$bench/bare_window" repaint
read -r repainting_window <&"$repainting_from"
launch areas "$bench/areas_window"
read -r areas_window <&"$areas_from"

# The pointer's path, one logical pixel a step (the scale's whole number of device pixels), a few
# milliseconds apart, as a hand moves: from the grab point to the travel's left end, to its right
# end and back to the grab point.
scale=${QT_SCALE_FACTOR:-1}
path=()
for x in $(seq $((grab_x - scale)) "-$scale" "$leftmost") \
    $(seq $((leftmost + scale)) "$scale" "$rightmost") \
    $(seq $((rightmost - scale)) "-$scale" "$grab_x"); do
    path+=(mousemove --window WINDOW "$x" "$grab_y" sleep 0.003)
done

declare -A drags moved # per window: each drag's CPU time and movements; the movements in all
for _ in $(seq "$runs"); do
    for name in lab bare repainting areas; do
        window=${name}_window
        read -r cpu count < <(run "$name" "${!window}")
        drags[$name]+="$cpu $count"$'\n'
        moved[$name]=$((${moved[$name]:-0} + count))
    done
done
per_movement() { awk 'NF { printf "%.1f\n", $1 / 1000 / $2 }' <<<"${drags[$1]}" | median; }
echo "$(per_movement lab) $(per_movement bare) $(per_movement repainting)" \
    "$(per_movement areas) ${moved[lab]} ${moved[bare]} ${moved[repainting]} ${moved[areas]}"
