#!/usr/bin/env bash
# Fails, naming them, where the tests left files or folders in the prefix's users' folders (the
# profile's AppData, Documents and the rest) that were not there when the prefix was readied.
# Usage: users_left_as_found.sh PREFIX
set -euo pipefail
prefix=$(cd "$1" && pwd)
left=$(cd "$prefix/drive_c/users" && find . | LC_ALL=C sort |
    LC_ALL=C comm -13 "$prefix/users-before-the-tests" -)
if [ -n "$left" ]; then
    echo "The tests left in the prefix's users' folders:" >&2
    echo "$left" >&2
    exit 1
fi
echo "The prefix's users' folders are as the tests found them"
