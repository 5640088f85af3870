#!/usr/bin/env bash
# Runs a command on a private X server of the given size with openbox as its window manager, as
# on a pupil's desktop. Usage: tests/on_desktop.sh WIDTHxHEIGHT COMMAND [ARG ...]
set -euo pipefail
size=$1
shift
exec xvfb-run --auto-servernum --server-args="-screen 0 ${size}x24 -nolisten tcp" \
    bash -c '
        ready=$(mktemp -u)
        openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
        wm=$!
        trap "kill $wm 2>/dev/null || true; rm -f $ready" EXIT
        # A window mapped while openbox is still starting would be placed as openbox pleases.
        for _ in $(seq 100); do
            [ -e "$ready" ] && break
            sleep 0.1
        done
        QT_QPA_PLATFORM=xcb "$@"
    ' on_desktop "$@"
