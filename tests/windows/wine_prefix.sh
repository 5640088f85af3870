#!/usr/bin/env bash
# Makes the Wine prefix the Windows tests run in, once per build: Arial answered by Liberation
# Sans (Wine has no Arial of its own) and a stand-in calc.exe in the system folder.
# Usage: wine_prefix.sh WINE PREFIX CALC_STANDIN.exe
set -euo pipefail
wine=$1
export WINEPREFIX=$2
standin=$3
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
system=$WINEPREFIX/drive_c/windows/system32

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
    "$(dirname "$wine")/wineserver" --wait # the registry is written when the server ends
fi
cp "$standin" "$system/calc.exe"
