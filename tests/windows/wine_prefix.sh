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

made=$WINEPREFIX/made-for-the-tests
if [ ! -f "$made" ]; then
    rm -rf "$WINEPREFIX"
    "$wine" wineboot --init >/dev/null 2>&1
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    mkdir -p "$fonts"
    cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
        /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
    # Wine's own alias, under which Qt finds the face by the name it asks for.
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
        /v Arial /d 'Liberation Sans' /f >/dev/null 2>&1
    # Wine hands no QT_ variable of this side on to Windows programs: the suite's platform and the
    # fonts of the offscreen platform, which on Windows reads a folder rather than the system's
    # fonts, go into the prefix's own environment.
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d offscreen /f >/dev/null 2>&1
    "$wine" reg add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\windows\Fonts' /f >/dev/null 2>&1
    "$(dirname "$wine")/wineserver" --wait # the registry is written when the server ends
    touch "$made"
fi
cp "$standin" "$system/calc.exe"
