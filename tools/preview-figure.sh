#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the gallows and the figure parts together the way the game window
# shows them (each picture in its box, later ones over earlier
# ones) and writes a preview image of the window's size.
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

# The window's size and its pictures' boxes, in stacking order (bottom first), the gallows first.
source "$here/tools/geometry.sh"
args=(-size "$(forca_window_size)" "xc:#efefef")
while read -r name left top width height; do
    for w in forca "${wanted[@]}"; do
        if [ "$w" = "$name" ]; then
            args+=("(" "$assets/$name.png" -resize "${width}x${height}!" ")"
                   -geometry "+$left+$top" -composite)
        fi
    done
done < <(forca_picture_boxes)

if [ "${SHOW_LABELS:-0}" = 1 ]; then
    args+=(-fill none -stroke "#ff000080" -draw "rectangle 163,349 550,420")
fi

convert "${args[@]}" "$out"
echo "$out"
