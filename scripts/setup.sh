#!/usr/bin/env bash
# Installs what the build and the tests need on Debian or Ubuntu (only what is missing), then
# configures and builds one preset. Usage: scripts/setup.sh [preset], default "debug".
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/packages.sh"

preset=${1:-debug}
cd "$top"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
