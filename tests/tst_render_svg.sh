#!/usr/bin/env bash
# A picture that cannot be written whole fails the build: render_svg, allowed to write no more
# than 1 KiB, reports the failure and leaves no file cut short behind; without that limit it
# writes the picture whole. An icon asked for at another size comes out at that size.
# Usage: tst_render_svg.sh RENDER_SVG ASSETS_FOLDER
set -euo pipefail
render_svg=$1
assets=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

for case in scene/str.svg:picture.pixels title/photo.svg:picture.png; do
    svg=$assets/${case%%:*}
    file=$out/${case#*:}
    # The write past the limit fails with EFBIG instead of ending the process.
    if (trap '' XFSZ && ulimit -f 1 && "$render_svg" "$svg" "$file" 2>/dev/null); then
        echo "FAIL: $file could not be written whole, yet render_svg reported success" >&2
        exit 1
    fi
    if [ -e "$file" ]; then
        echo "FAIL: a failed write left $file of $(stat -c %s "$file") bytes" >&2
        exit 1
    fi
    "$render_svg" "$svg" "$file"
    echo "PASS: $(basename "$svg") -> $(basename "$file"): a failed write reported," \
        "the whole file $(stat -c %s "$file") bytes"
done

# An icon's sizes: the picture scaled to the width asked for, its height in proportion.
"$render_svg" "$assets/icon.svg" "$out/icon.png" 192
size=$(od -An -tu1 -j16 -N8 "$out/icon.png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
if [ "$size" != 192x192 ]; then
    echo "FAIL: icon.svg asked for at 192 px came out $size" >&2
    exit 1
fi
echo "PASS: icon.svg -> icon.png at 192 px: $size"
