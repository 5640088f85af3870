#!/usr/bin/env bash
# Sourced by the benchmarks that read a process's CPU time from outside it.

# CPU time (ns) that the process's threads have spent so far; a thread that ends while they are
# read is left out.
cpu_ns() {
    { cat /proc/"$1"/task/*/schedstat 2>/dev/null || true; } | awk '{ sum += $1 } END { printf "%d", sum }'
}

# Whether the process runs still: it has not ended, nor is it an ended child not yet waited for.
runs_still() {
    grep -q '^State:[[:space:]]*[^Z]' /proc/"$1"/status 2>/dev/null
}
