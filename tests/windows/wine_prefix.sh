#!/usr/bin/env bash
# Makes a Wine prefix the Windows tests run in, once per build: the prefix of
# scripts/wine-prefix.sh at the display scale given (LogPixels, 96 by default), with the suite's
# platform in its environment and a stand-in calc.exe in the system folder.
# Usage: wine_prefix.sh WINE PREFIX CALC_STANDIN.exe [LOGPIXELS]
set -euo pipefail
wine=$1
export WINEPREFIX=$2
standin=$3
logpixels=${4:-96}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
system=$WINEPREFIX/drive_c/windows/system32

made=$WINEPREFIX/made-for-the-tests
if [ "$(cat "$made" 2>/dev/null)" != "LogPixels $logpixels" ]; then
    rm -rf "$WINEPREFIX"
    "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-prefix.sh" "$wine" "$WINEPREFIX" "$logpixels"
    # Wine hands no QT_ variable of this side on to Windows programs: the suite's platform and the
    # fonts of the offscreen platform, which on Windows reads a folder rather than the system's
    # fonts, go into the prefix's own environment.
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f >/dev/null 2>&1
    "$(dirname "$wine")/wineserver" --wait # the registry is written when the server ends
    echo "LogPixels $logpixels" >"$made"
fi
cp "$standin" "$system/calc.exe"
# What the users' folders hold before the tests, which must leave them as they found them.
(cd "$WINEPREFIX/drive_c/users" && find . | LC_ALL=C sort) >"$WINEPREFIX/users-before-the-tests"
