#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$top/scripts/setup.sh" release

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: start the program from a desktop session (or under xvfb-run)." >&2
    exit 1
fi
exec "$top/build/release/src/rheostat"
