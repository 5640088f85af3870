#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and prints the benchmark figures.
# Usage: scripts/bench.sh [runs]
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" release >/dev/null
QT_QPA_PLATFORM=offscreen "$top/build/release/bench/bench_scene" "${1:-2000}" 2>/dev/null
