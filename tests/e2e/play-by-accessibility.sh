#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under a real X server, played through AT-SPI alone, as a screen reader or a
# switch user would: a private session bus and accessibility bus, then only names, roles and
# actions (play-by-accessibility.py).
# Usage: play-by-accessibility.sh PROGRAM
source "$(dirname "$0")/opening.sh"

step "an X server"
start_xvfb

step "the accessibility bus"
start_atspi || fail "no accessibility bus"

step "a game through AT-SPI"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$work/game.log" &
game=$!
pids=("$game" "${pids[@]}")

timeout 90 /usr/bin/python3 "$here/play-by-accessibility.py" || fail "see above (status $?)"
kill -0 "$game" 2>/dev/null || fail "the program ended during the game"
