#!/usr/bin/env bash
# Regenerates the committed Windows and macOS icons from assets/icon.svg.
# Needs rsvg-convert (librsvg2-bin), convert (imagemagick) and png2icns (icnsutils).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
svg=$here/../assets/icon.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() { rsvg-convert --width "$1" --height "$1" --background-color white "$svg" -o "$work/$1.png"; }

ico=()
for size in 16 24 32 48 256; do
    render "$size"
    ico+=("$work/$size.png")
done
convert "${ico[@]}" "$here/windows/rheostat.ico"

icns=()
for size in 16 32 128 256 512; do
    [ -e "$work/$size.png" ] || render "$size"
    icns+=("$work/$size.png")
done
png2icns "$here/macos/rheostat.icns" "${icns[@]}" >/dev/null
