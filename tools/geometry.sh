# SPDX-License-Identifier: MIT
# Sourced by the picture tools: the window's size and its pictures' boxes, read from the one table
# the game itself is built from (window/Geometry.h).
forca_geometry_file="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/window/Geometry.h"

# Prints "WIDTHxHEIGHT" of the window.
forca_window_size() {
    sed -nE 's/^inline constexpr QSize kWindowSize\{([0-9]+), ([0-9]+)\};/\1x\2/p' \
        "$forca_geometry_file"
}

# Prints "name left top width height" for each picture, bottom to top.
forca_picture_boxes() {
    sed -nE 's/^ *\{"([a-z]+)", \{([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)\}\},$/\1 \2 \3 \4 \5/p' \
        "$forca_geometry_file"
}
