#!/usr/bin/env bash
# The start-up to the first frame the X server shows (bench/first_shown), of a program beside a
# minimal Qt window of the same size with the bar's five buttons (startup_minimal open), started
# the same way, in turn, on the X server and window manager it runs under (tests/on_desktop.sh);
# each through LAUNCH, when set (wine64 for the Windows build). One untimed start of each comes
# first, as a pupil's second start: the files read are in the system's memory. Prints the medians
# (ms) of the program and of the minimal window.
# Usage: [LAUNCH=...] bench/x11_startup.sh FIRST_SHOWN PROGRAM MINIMAL [STARTS]
set -euo pipefail
first_shown=$1
program=$2
minimal=$3
starts=${4:-21}
read -ra launch <<<"${LAUNCH:-}"

shown() { "$first_shown" "${launch[@]}" "$@"; }
shown "$program" >/dev/null
shown "$minimal" open >/dev/null
lab=() reference=()
for _ in $(seq "$starts"); do
    lab+=("$(shown "$program")")
    reference+=("$(shown "$minimal" open)")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
echo "$(median "${lab[@]}") $(median "${reference[@]}")"
