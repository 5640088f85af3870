#!/usr/bin/env bash
# Sets up what is missing, builds the release preset and makes the Debian package in build/package.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$top/scripts/setup.sh" release

cpack --config "$top/build/release/CPackConfig.cmake" -B "$top/build/package" >/dev/null
ls "$top"/build/package/*.deb
