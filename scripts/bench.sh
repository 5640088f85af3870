#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and prints the benchmark figures: the scene
# timings, then the start-up to the first shown frame and the peak memory beside a minimal Qt
# window. Usage: scripts/bench.sh [runs]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" release >/dev/null
bench=$top/build/release/bench
export QT_QPA_PLATFORM=offscreen

"$bench/bench_scene" "${1:-2000}" 2>/dev/null

# Median wall time (ms) of 21 starts of a program, and its peak resident memory (KiB).
startup() {
    local times=() peak
    for _ in $(seq 21); do
        local start end
        start=$(date +%s%N)
        peak=$("$1" 2>/dev/null)
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 11p)
    echo "$median $peak"
}

read -r lab_us lab_kb < <(startup "$bench/startup_lab")
read -r min_us min_kb < <(startup "$bench/startup_minimal")
echo
printf '%-34s %12s %12s %8s\n' "" "the program" "minimal" "ratio"
printf '%-34s %12.1f %12.1f %7.2fx\n' "start-up to first frame (ms)" \
    "$(awk "BEGIN { print $lab_us / 1000 }")" "$(awk "BEGIN { print $min_us / 1000 }")" \
    "$(awk "BEGIN { print $lab_us / $min_us }")"
printf '%-34s %12d %12d %7.2fx\n' "peak resident memory (KiB)" "$lab_kb" "$min_kb" \
    "$(awk "BEGIN { print $lab_kb / $min_kb }")"
