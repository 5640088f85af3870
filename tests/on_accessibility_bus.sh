#!/usr/bin/env bash
# Runs a command as a screen reader's user meets it: a private X server, a private session bus
# and the accessibility bus on it, in a fresh home. Usage: tests/on_accessibility_bus.sh COMMAND
set -euo pipefail
# shellcheck source=scripts/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xvfb.sh"
scratch=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null || true; rm -rf "$scratch"' EXIT
mkdir -m 700 -p "$scratch"/{home,runtime,config,cache,data,state}
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime XDG_CONFIG_HOME=$scratch/config \
    XDG_CACHE_HOME=$scratch/cache XDG_DATA_HOME=$scratch/data XDG_STATE_HOME=$scratch/state
export NO_AT_BRIDGE=0 GSETTINGS_BACKEND=memory
start_xvfb 1280x1024
# Qt reads whether assistive technology is on as it starts, from the bus's status, which a
# screen reader sets as it starts: here set by hand, for readers that do not.
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    trap "kill $launcher 2>/dev/null || true" EXIT
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
        sleep 0.05
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        variant:boolean:true >/dev/null
    "$@"' bus "$@"
