#!/usr/bin/env bash
# Runs a command on a private X server of the given size with openbox as its window manager, as
# on a pupil's desktop. Usage: tests/on_desktop.sh WIDTHxHEIGHT COMMAND [ARG ...]
set -euo pipefail
size=$1
shift
exec xvfb-run --auto-servernum --server-args="-screen 0 ${size}x24 -nolisten tcp" \
    bash -c '
        openbox --sm-disable >/dev/null 2>&1 &
        wm=$!
        trap "kill $wm 2>/dev/null || true" EXIT
        # Windows shown before the window manager runs would get no frame.
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
        QT_QPA_PLATFORM=xcb "$@"
    ' on_desktop "$@"
