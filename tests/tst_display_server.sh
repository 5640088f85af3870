#!/usr/bin/env bash
# The display server the program shows its window through on a Wayland desktop that also runs
# X11 programs (XWayland, here an Xvfb beside the compositor): X11 under GNOME, Wayland under KDE
# Plasma, and the one the user names through QT_QPA_PLATFORM under GNOME too.
# Usage: tests/on_wayland.sh weston 1 tests/tst_display_server.sh PROGRAM
set -euo pipefail
program=$1
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
log=$(mktemp)
trap 'kill ${pid:-} ${xvfb_pid:-} 2>/dev/null || true; rm -f "$log"' EXIT
start_xvfb 1280x1024
failures=0

# shown_through DESKTOP PLATFORM: the window appears through the display server named, x11 or
# wayland: among the X server's windows, or asked for by the program from the compositor.
shown_through() {
    local desktop=$1 platform=$2 expected=$3
    env -u QT_QPA_PLATFORM ${platform:+QT_QPA_PLATFORM=$platform} XDG_CURRENT_DESKTOP="$desktop" \
        WAYLAND_DEBUG=1 "$program" 2>"$log" &
    pid=$!
    local seen=
    for _ in $(seq 100); do
        if xwininfo -root -tree | grep -q 'Регулирование силы тока'; then
            seen=x11
        elif grep -q 'xdg_toplevel@[0-9]*\.set_title(' "$log"; then
            seen=wayland
        fi
        [ -n "$seen" ] && break
        sleep 0.1
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [ "$seen" != "$expected" ]; then
        echo "FAIL: on $desktop${platform:+ with $platform named} the window came through ${seen:-nothing}, not $expected" >&2
        failures=$((failures + 1))
    fi
}

shown_through GNOME "" x11
shown_through ubuntu:GNOME "" x11
shown_through KDE "" wayland
shown_through GNOME wayland wayland
exit $((failures > 0))
