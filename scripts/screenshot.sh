#!/usr/bin/env bash
# Starts the program under a private Xvfb, acts on the window as the pupil would and saves a PNG
# of it. Usage: scripts/screenshot.sh OUT.png [ACTION ...], window coordinates, where ACTION is
#   X          a click on the bar button centred at x X (e.g. 337 for "Эксперимент")
#   X,Y        a click at (X, Y)
#   X,Y-X2     a left-button drag from (X, Y) to (X2, Y)
#   =TEXT      TEXT typed on the keyboard
# Under QT_SCALE_FACTOR the window is that many times larger and the coordinates are scaled
# with it. Needs xvfb, xdotool and imagemagick; builds the release preset first.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$1
shift
"$top/scripts/setup.sh" release >/dev/null

# shellcheck source=scripts/xvfb.sh
source "$top/scripts/xvfb.sh"
trap 'kill ${program:-} ${xvfb_pid:-} 2>/dev/null || true' EXIT
start_xvfb 2048x1400
"$top/build/release/src/rheostat" &
program=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'Регулирование' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    kill -0 $program 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The program's window did not appear; no screenshot taken" >&2
    exit 1
fi
act() { xdotool "$@"; }
scaled() { awk -v scale="${QT_SCALE_FACTOR:-1}" -v x="$1" 'BEGIN { printf "%d", x * scale + 0.5 }'; }
for action in "$@"; do
    case $action in
    =*) act type --delay 50 "${action#=}" ;;
    *,*-*)
        IFS=',-' read -r x y x2 <<<"$action"
        act mousemove --window "$window" "$(scaled "$x")" "$(scaled "$y")" mousedown 1
        for ((step = 1; step <= 10; step++)); do
            act mousemove --window "$window" "$(scaled $((x + (x2 - x) * step / 10)))" "$(scaled "$y")"
            sleep 0.05
        done
        act mouseup 1
        ;;
    *,*)
        IFS=',' read -r x y <<<"$action"
        act mousemove --window "$window" "$(scaled "$x")" "$(scaled "$y")" click 1
        ;;
    *) act mousemove --window "$window" "$(scaled "$action")" "$(scaled 644)" click 1 ;;
    esac
    sleep 0.3
done
sleep 0.5
import -window "$window" "$out"
