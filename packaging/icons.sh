#!/usr/bin/env bash
# Regenerates the committed macOS icon from assets/icon.svg (the Windows one is made by the build).
# Needs rsvg-convert (librsvg2-bin) and png2icns (icnsutils).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
svg=$here/../assets/icon.svg
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() { rsvg-convert --width "$1" --height "$1" --background-color white "$svg" -o "$work/$1.png"; }

icns=()
for size in 16 32 128 256 512; do
    render "$size"
    icns+=("$work/$size.png")
done
png2icns "$here/macos/rheostat.icns" "${icns[@]}" >/dev/null
