#!/bin/sh
# SPDX-License-Identifier: MIT
# Regenerate the game's sound clips in assets/sons/.
# The clips are synthesised from scratch with fixed random seeds, so the
# output is identical on every run.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")

python3 "$here/make-sounds.py" "$root/assets/sons"
