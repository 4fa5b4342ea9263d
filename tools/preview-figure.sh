#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the gallows and the figure parts together the way the game window
# shows them (each picture in its box, later ones over earlier
# ones) and writes a 768x618 preview image.
#
# usage: tools/preview-figure.sh [OUTPUT.png] [PART...]
#   OUTPUT defaults to /tmp/forca-preview.png
#   PARTs (perd pere cabeca corpo brae brad) default to all of them;
#   name fewer to see a game in progress, e.g. "cabeca corpo".
# Set SHOW_LABELS=1 to outline the area that the window's text labels cover.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
assets="$here/assets"
out=${1:-/tmp/forca-preview.png}
shift || true
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=(perd pere cabeca corpo brae brad)

# name  left top width height, in stacking order (bottom first)
boxes=(
    "perd   343 299  57 57"
    "pere   296 299  49 57"
    "cabeca 296 127  97 89"
    "corpo  284 211 127 89"
    "brae   264 223  50 43"
    "brad   373 215  47 59"
)

args=(-size 768x618 "xc:#efefef"
      "(" "$assets/forca.png" -resize "543x385!" ")" -geometry +8+70 -composite)

for entry in "${boxes[@]}"; do
    read -r name left top width height <<<"$entry"
    for w in "${wanted[@]}"; do
        if [ "$w" = "$name" ]; then
            args+=("(" "$assets/$name.png" -resize "${width}x${height}!" ")"
                   -geometry "+$left+$top" -composite)
        fi
    done
done

if [ "${SHOW_LABELS:-0}" = 1 ]; then
    args+=(-fill none -stroke "#ff000080" -draw "rectangle 163,349 550,420")
fi

convert "${args[@]}" "$out"
echo "$out"
