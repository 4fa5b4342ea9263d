#!/usr/bin/env bash
# Makes the Debian package from this checkout and prints its path:
#   tools/make-deb.sh        ->  build/package/forca_<version>_<arch>.deb
# Installs the Debian packages the build needs when missing (as ./play does), then configures
# build/package with the "package" preset (release, installs under /usr), builds it and runs cpack.
# Install the result with:  sudo apt install ./build/package/forca_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
forca_setup
cmake --preset package >/dev/null
cmake --build --preset package
rm -f build/package/forca_*.deb
cpack --preset package >/dev/null
ls "$PWD"/build/package/forca_*.deb
