#!/bin/sh
# SPDX-License-Identifier: MIT
# Every C++ file of the tree laid out as .clang-format says; a file that is not names itself.
#   check-format.sh SOURCE_DIR
set -eu
cd "$1"
find . \( -name build -o -name .git -o -name debian \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | sort | xargs clang-format --dry-run -Werror
