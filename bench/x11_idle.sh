#!/usr/bin/env bash
# CPU time (ms) that a program spends idle on a bare X server, one with no window manager, where
# no frame ever comes around its window: all its threads' time from one second after its start,
# when its window has shown, to four seconds after. Prints the median of RUNS starts; fails, with
# a message, where the program has ended before its time is read.
# Usage: bench/x11_idle.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-5}
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
# shellcheck source=bench/cpu_time.sh
source "$(dirname "${BASH_SOURCE[0]}")/cpu_time.sh"
trap 'kill ${pid:-} ${xvfb_pid:-} 2>/dev/null || true' EXIT
start_xvfb 1280x1024

idle=()
for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pid=$!
    sleep 1
    before=$(cpu_ns "$pid")
    sleep 3
    after=$(cpu_ns "$pid")
    if ! runs_still "$pid"; then
        echo "bench/x11_idle.sh: $program ended before its idle time was read" >&2
        exit 1
    fi
    idle+=($(((after - before) / 1000)))
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
printf '%s\n' "${idle[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p" | awk '{ printf "%.2f\n", $1 / 1000 }'
