#!/usr/bin/env bash
# The start-up to the first frame the X server shows (bench/first_shown), of the program beside a
# minimal Qt window of the same size with the bar's five buttons (startup_minimal open), started
# the same way, in turn, on the X server and window manager it runs under (tests/on_desktop.sh).
# One untimed start of each comes first, as a pupil's second start: the files read are in the
# system's memory, and the label fits in the user's cache. Prints the medians (ms) of the program
# and of the minimal window.
# Usage: bench/x11_startup.sh BENCH_DIR PROGRAM [STARTS]
set -euo pipefail
bench=$1
program=$2
starts=${3:-21}

shown() { "$bench/first_shown" "$@"; }
shown "$program" >/dev/null
shown "$bench/startup_minimal" open >/dev/null
lab=() minimal=()
for _ in $(seq "$starts"); do
    lab+=("$(shown "$program")")
    minimal+=("$(shown "$bench/startup_minimal" open)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
echo "$(median "${lab[@]}") $(median "${minimal[@]}")"
