#!/usr/bin/env bash
# Makes a Wine prefix as a school's Windows PC would be for this program: Arial answered by
# Liberation Sans, of the same metrics (Wine has no Arial), under the system's font substitutes,
# Wine's own alias and, for Qt's offscreen platform, in the prefix's font folder; and the display
# scale as Windows stores it, LogPixels in HKCU\Control Panel\Desktop: 96 is 100 %, 120 is
# 125 %, 144 is 150 %, 192 is 200 %. Used by scripts/windows.sh, scripts/windows-bench.sh and the
# Windows tests. Usage: scripts/wine-prefix.sh WINE PREFIX [LOGPIXELS]
set -euo pipefail
wine=$1
export WINEPREFIX=$2
logpixels=${3:-96}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

"$wine" wineboot --init >/dev/null 2>&1
fonts=$WINEPREFIX/drive_c/windows/Fonts
mkdir -p "$fonts"
cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$fonts/"
set_value() { # KEY NAME [reg add's type and data]
    "$wine" reg add "$1" /v "$2" "${@:3}" /f >/dev/null 2>&1
}
set_value 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' Arial \
    /d 'Liberation Sans'
set_value 'HKCU\Software\Wine\Fonts\Replacements' Arial /d 'Liberation Sans'
set_value 'HKCU\Control Panel\Desktop' LogPixels /t REG_DWORD /d "$logpixels"
"$(dirname "$wine")/wineserver" --wait # the registry is written when the server ends
