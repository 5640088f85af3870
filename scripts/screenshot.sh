#!/usr/bin/env bash
# Starts the program under a private Xvfb, presses the bar buttons given and saves a PNG of the
# window. Usage: scripts/screenshot.sh OUT.png [BUTTON_X ...]   (button centres, window x)
# Needs xvfb, xdotool and imagemagick; builds the release preset first.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$1
shift
"$top/scripts/setup.sh" release >/dev/null

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$top/build/release/src/rheostat" &
program=$!
window=
for _ in $(seq 50); do
    window=$(DISPLAY=$display xdotool search --onlyvisible --name 'Регулирование' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
for x in "$@"; do
    DISPLAY=$display xdotool mousemove --window "$window" "$x" 644 click 1
    sleep 0.3
done
sleep 0.5
DISPLAY=$display import -window "$window" "$out"
