#!/bin/sh
# SPDX-License-Identifier: MIT
# The manual page formats without a single warning from man or groff, as lintian asks.
#   check-man-page.sh PAGE
set -eu
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "FAIL: $1 formats with warnings:"
    echo "$warnings"
    exit 1
fi
LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$1" | head -5
