#!/usr/bin/env bash
# Renders the game's SVG drawings in assets/ to the PNG files the game loads,
# each at its stored pixel size.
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

# name  width  height  kind (rgb = opaque, rgba = transparent background)
pictures=(
    "forca       500 416 rgb"
    "cabeca      276 190 rgba"
    "corpo       203 188 rgba"
    "brae         99  72 rgba"
    "brad         93  68 rgba"
    "pere         83 100 rgba"
    "perd         83 108 rgba"
    "forca-icon  128 128 rgba"
)

# Keep the files byte-stable between runs: no timestamps or other text chunks.
stable=(-strip -define "png:exclude-chunks=date,time,tEXt,zTXt,iTXt")

for entry in "${pictures[@]}"; do
    read -r name width height kind <<<"$entry"
    svg="$assets/$name.svg"
    png="$assets/$name.png"
    rsvg-convert --width "$width" --height "$height" "$svg" --output "$tmp/$name.png"
    case "$kind" in
        rgb)  convert "$tmp/$name.png" -background white -alpha remove -alpha off \
                  "${stable[@]}" "PNG24:$png" ;;
        rgba) convert "$tmp/$name.png" -alpha on "${stable[@]}" "PNG32:$png" ;;
    esac
    echo "rendered $name.png (${width}x${height}, $kind)"
done
