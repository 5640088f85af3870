#!/usr/bin/env bash
# Runs a command as a native Wayland client of a private headless compositor, with its own socket
# and runtime folder: weston, which leaves the title bar to the program, or sway, which draws it.
# Usage: tests/on_wayland.sh weston|sway SCALE COMMAND [ARG ...]
# The command finds the scale as WAYLAND_TEST_SCALE and, with sway, sway's socket as SWAYSOCK.
set -euo pipefail
compositor=$1
scale=$2
shift 2
runtime=$(mktemp -d)
chmod 700 "$runtime"
trap 'kill ${server:-} 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
# No session bus: libdbus would start one for XWayland's display and note it in the home.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$runtime/no-session-bus
case $compositor in
weston)
    weston --backend=headless-backend.so --use-pixman --socket=lab --width=1366 --height=768 \
        --scale="$scale" --no-config --idle-time=0 >"$runtime/log" 2>&1 &
    server=$!
    ;;
sway)
    printf 'output HEADLESS-1 resolution %dx%d scale %s\n' $((1366 * scale)) $((768 * scale)) \
        "$scale" >"$runtime/config"
    # sway refuses to start as root: there it runs as nobody, in a folder of nobody's.
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$runtime"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WAYLAND_DISPLAY= \
        "${as_user[@]}" sway -c "$runtime/config" >"$runtime/log" 2>&1 &
    server=$!
    ;;
*)
    echo "unknown compositor: $compositor" >&2
    exit 2
    ;;
esac
socket=
for _ in $(seq 100); do
    socket=$(cd "$runtime" && ls lab wayland-[0-9] 2>/dev/null | head -1) || true
    [ -n "$socket" ] && [ "$compositor" = weston ] && break
    [ -n "$socket" ] && ls "$runtime"/sway-ipc.*.sock >/dev/null 2>&1 && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$socket" ]; then
    cat "$runtime/log" >&2
    echo "$compositor did not start" >&2
    exit 1
fi
if [ "$compositor" = sway ]; then
    SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock)
    export SWAYSOCK
fi
WAYLAND_DISPLAY=$socket WAYLAND_TEST_SCALE=$scale QT_QPA_PLATFORM=wayland "$@"
