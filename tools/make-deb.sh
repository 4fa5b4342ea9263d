#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package with Debian's own tools (dpkg-buildpackage over debian/) and prints
# the path of the .deb:
#   tools/make-deb.sh [WORK_DIR]        default build/deb; the .deb lands in WORK_DIR
# The sources are copied into WORK_DIR/forca first, since dpkg-buildpackage writes its results
# beside the source folder; the copy keeps its build folder, so a second run only rebuilds what
# changed. Build options go in FORCA_CMAKE_OPTIONS (e.g. -DFORCA_BANNER=OFF).
# Run it as your own user; the build needs the Build-Depends of debian/control (./play installs
# them). Install the result with:  sudo apt install ./build/deb/forca_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build/deb}
mkdir -p "$work"
work=$(cd "$work" && pwd)

# The copy leaves out Git, the build folders and the work folder itself, wherever it lies.
excludes=(--exclude=/.git --exclude=/build/)
case "$work/" in
"$root"/*) excludes+=("--exclude=/${work#"$root"/}/") ;;
esac
rsync -a --delete "${excludes[@]}" "$root/" "$work/forca/"

rm -f "$work"/forca_* "$work"/forca-dbgsym_*
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-parallel=$(nproc)}"
# -b: the binary package only; -us -uc: unsigned; -nc: keep the previous build to build on.
(cd "$work/forca" && dpkg-buildpackage -b -us -uc -nc) >&2
ls "$work"/forca_*.deb
