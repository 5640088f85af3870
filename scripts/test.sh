#!/usr/bin/env bash
# Sets up what is missing, builds with warnings as errors and runs the whole suite offscreen.
# Usage: scripts/test.sh [preset] (debug, release or sanitize; default debug).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-debug}

"$top/scripts/setup.sh" "$preset"

cd "$top"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
fi

export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset"
