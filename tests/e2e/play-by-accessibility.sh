#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under a real X server, played through AT-SPI alone, as a screen reader or a
# switch user would: a private session bus and accessibility bus, then only names, roles and
# actions (play-by-accessibility.py).
# Usage: play-by-accessibility.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

log=$(mktemp)
fail() {
    echo "FAIL: $*" >&2
    echo "--- the program's standard error:" >&2
    cat "$log" >&2
    exit 1
}

pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    stop_xvfb
    rm -f "$log"
}

start_xvfb
trap cleanup EXIT

# A session bus of our own, so nothing of the machine's desktop is reached or needed.
fifo=$(mktemp -u)
mkfifo "$fifo"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" 2>/dev/null &
pids=("$!" "${pids[@]}")
read -r -t 20 address <"$fifo" || fail "the session bus did not start"
rm -f "$fifo"
export DBUS_SESSION_BUS_ADDRESS=$address

# The accessibility bus and its registry, found by the program and the client through it.
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 2>/dev/null &
pids=("$!" "${pids[@]}")
bus_up() {
    timeout 5 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}
for _ in $(seq 100); do bus_up && break; sleep 0.1; done
bus_up || fail "the accessibility bus did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$log" &
game=$!
pids=("$game" "${pids[@]}")

timeout 90 /usr/bin/python3 "$here/play-by-accessibility.py" || fail "see above (status $?)"
kill -0 "$game" 2>/dev/null || fail "the program ended during the game"
