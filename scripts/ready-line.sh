#!/usr/bin/env bash
# Sourced by the scripts that start a server in the background and wait for the line it writes
# once it is ready (its port, its display's number). ready_line FILE PID TRIES PAUSE prints that
# line, the first of FILE, once the server has written it whole; nothing if the process PID ends
# first, or after TRIES looks PAUSE seconds apart.

ready_line() { # FILE PID TRIES PAUSE
    local line
    for _ in $(seq "$3"); do
        if read -r line <"$1"; then
            echo "$line"
            return 0
        fi
        kill -0 "$2" 2>/dev/null || return 0
        sleep "$4"
    done
}
