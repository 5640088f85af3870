#!/usr/bin/env bash
# Runs a QtTest executable under Wine and prints its report, which QtTest there writes to a file
# but not to the console. Usage: qtest_under_wine.sh WINE TEST.exe [ARGUMENT ...]
set -uo pipefail
wine=$1
shift
report=$(mktemp)
trap 'rm -f "$report"' EXIT
"$wine" "$@" -o "$report,txt"
status=$?
cat "$report"
exit $status
