#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the game's SVG drawings in assets/ to the PNG files the game loads:
# NAME.png at the size of the picture's box in the window (the size the SVG
# is drawn for), and NAME@2x.png at twice that for screens scaled 150 % and up.
#   forca.png            opaque RGB (white background, no alpha channel)
#   figure parts, icon   RGBA with a transparent background
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
assets="$here/assets"

for tool in rsvg-convert convert; do
    command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# name  width  height  kind (rgb = opaque, rgba = transparent background): each picture at the
# size of its box in the window, and the icon.
source "$here/tools/geometry.sh"
pictures=()
while read -r name _ _ width height; do
    kind=rgba
    [ "$name" = forca ] && kind=rgb
    pictures+=("$name $width $height $kind")
done < <(forca_picture_boxes)
pictures+=("forca-icon 128 128 rgba")

# Keep the files byte-stable between runs: no timestamps or other text chunks.
stable=(-strip -define "png:exclude-chunks=date,time,tEXt,zTXt,iTXt")

for entry in "${pictures[@]}"; do
    read -r name width height kind <<<"$entry"
    for scale in 1 2; do
        suffix=$([ "$scale" = 1 ] || echo "@${scale}x")
        png="$assets/$name$suffix.png"
        w=$((width * scale)) h=$((height * scale))
        rsvg-convert --width "$w" --height "$h" "$assets/$name.svg" --output "$tmp/out.png"
        case "$kind" in
            rgb)  convert "$tmp/out.png" -background white -alpha remove -alpha off \
                      "${stable[@]}" "PNG24:$png" ;;
            rgba) convert "$tmp/out.png" -alpha on "${stable[@]}" "PNG32:$png" ;;
        esac
        echo "rendered $name$suffix.png (${w}x${h}, $kind)"
    done
done
