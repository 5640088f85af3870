#!/usr/bin/env bash
# Sourced by the scripts and tests that need a private X server. start_xvfb WIDTHxHEIGHT starts
# Xvfb on a display that no other server holds (Xvfb picks the number itself), waits until it
# accepts clients, exports DISPLAY and sets xvfb_pid for the caller to end it; it fails with a
# message, rather than leave DISPLAY naming someone else's server, when Xvfb cannot start.

start_xvfb() { # WIDTHxHEIGHT
    local size=$1 announced number=
    announced=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$announced" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        read -r number <"$announced" && break # the number comes once the server is ready
        number=
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$announced"
    if [ -z "$number" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        echo "Xvfb did not start a private X server" >&2
        return 1
    fi
    export DISPLAY=:$number
    # A client with no session bus of its own would have D-Bus start one for this display and
    # note it in the home; the server's clients get none unless the caller gave them one.
    export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
}
