#!/usr/bin/env bash
# Builds the program, then runs the soak: N random events from SEED on the real window and the
# peak memory over DRAGS drag movements of the knob. A failure names its seed and event; run
# again with that seed and the event as N to replay it.
#  - on Linux (the release preset, offscreen): tests/tst_soak.cpp;
#  - "windows": the same tst_soak.exe of the Windows build under Wine (scripts/windows.sh soak);
#  - "web": the browser build in headless Chromium, the events made and sent inside the page
#    (tests/web/soak.js, through scripts/web.sh soak); DRAGS does not apply there.
# Usage: scripts/soak.sh [windows | web] [N [SEED]]   (default 1000000 events, a new seed;
#        DRAGS=1000000)
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
platform=linux
if [ "${1:-}" = windows ] || [ "${1:-}" = web ]; then
    platform=$1
    shift
fi

export SOAK_EVENTS=${1:-1000000}
export SOAK_SEED=${2:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}
export SOAK_DRAGS=${DRAGS:-1000000}
export QTEST_FUNCTION_TIMEOUT=86400000 # ms, a day
echo "soak ($platform): $SOAK_EVENTS events of seed $SOAK_SEED, $SOAK_DRAGS drag movements"
case $platform in
windows) exec "$top/scripts/windows.sh" soak ;;
web) exec "$top/scripts/web.sh" soak ;;
esac
"$top/scripts/setup.sh" release >/dev/null
QT_QPA_PLATFORM=offscreen exec "$top/build/release/tests/tst_soak"
