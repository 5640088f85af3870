#!/usr/bin/env bash
# Builds the release preset, then runs the soak: N random events from SEED on the real window
# and the peak memory over DRAGS drag movements of the knob. A failure names its seed and event;
# run again with that seed and the event as N to replay it.
# Usage: scripts/soak.sh [N [SEED]]   (default 1000000 events, a new seed; DRAGS=1000000)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" release >/dev/null

export SOAK_EVENTS=${1:-1000000}
export SOAK_SEED=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
export SOAK_DRAGS=${DRAGS:-1000000}
export QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=86400000 # ms, a day
echo "soak: $SOAK_EVENTS events of seed $SOAK_SEED, $SOAK_DRAGS drag movements"
exec "$top/build/release/tests/tst_soak"
