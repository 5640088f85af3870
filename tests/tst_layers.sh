#!/usr/bin/env bash
# The source folders stand in layers, and a folder includes only from itself and the folders below
# it: the window (the files at the top of src/) from the controls, the calculator, the scene and
# the models; the page's side (web/) from the platform's fronts it implements; the models (circuit/,
# check/) and the platform's fronts from nothing of the program's. Fails naming each include that
# runs up or across. Usage: tst_layers.sh SRC
set -euo pipefail
src=$1
declare -A below=(
    [app]="top calculator check circuit platform scene widgets"
    [top]="calculator check circuit platform scene widgets"
    [web]="platform"
    [widgets]="check circuit platform scene"
    [calculator]="platform"
    [scene]="circuit"
    [platform]=""
    [circuit]=""
    [check]=""
)
failures=0
for file in "$src"/*.{cpp,h} "$src"/*/*.{cpp,h}; do
    [ -f "$file" ] || continue
    folder=$(basename "$(dirname "$file")")
    [ "$(dirname "$file")" = "$src" ] && folder=top
    [ -n "${below[$folder]+set}" ] || { echo "FAIL: $file: a folder of no known layer" >&2; failures=$((failures + 1)); continue; }
    while read -r included; do
        if [[ $included == */* ]]; then
            layer=${included%%/*}
        elif [ -f "$(dirname "$file")/$included" ] || [[ $included == ui_*.h ]]; then
            continue # the folder's own, or made from its own form
        else
            layer=top
        fi
        [ "$layer" = "$folder" ] && continue
        if [[ " ${below[$folder]} " != *" $layer "* ]]; then
            echo "FAIL: ${file#"$src"/} includes \"$included\" of $layer, which $folder stands below" >&2
            failures=$((failures + 1))
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done
((failures == 0)) || exit 1
echo "every include runs down the layers"
