#!/usr/bin/env bash
# Runs a command on a private X server of the given size with openbox as its window manager, as
# on a pupil's desktop. Usage: tests/on_desktop.sh WIDTHxHEIGHT COMMAND [ARG ...]
# The command finds openbox's process as WINDOW_MANAGER_PID, to keep it busy for a while.
set -euo pipefail
size=$1
shift
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
scratch=$(mktemp -d) # openbox's log, and its sign of being ready
ready=$scratch/ready
trap 'kill ${wm:-} ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$scratch"' EXIT
start_xvfb "$size"
XDG_CACHE_HOME=$scratch openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
# A window mapped while openbox is still starting would be placed as openbox pleases.
for _ in $(seq 100); do
    [ -e "$ready" ] && break
    sleep 0.1
done
# No session bus: libdbus would start one for the X server and note it in the home.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$scratch/no-session-bus
WINDOW_MANAGER_PID=$wm QT_QPA_PLATFORM=xcb "$@"
