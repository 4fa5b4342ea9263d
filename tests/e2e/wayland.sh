#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program as a native Wayland client, under sway's headless back-end with the compositor
# asking the window to draw its own title bar: no part of the window may let the desktop show
# through, the window must look as it does under X11, and a whole game is played through AT-SPI.
# Usage: wayland.sh PROGRAM [FOLDER]   (FOLDER: where the screenshots are kept)
set -euo pipefail
program=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/atspi.sh"
source "$here/sway.sh"


work=$(mktemp -d)
log=$work/program.log
pids=()
fail_details() {
    xvfb_state
    echo "--- the program's standard error:"
    cat "$log"
    keep
}
keep() {
    [ -z "$shots" ] || cp "$work"/*.png "$shots"/ 2>/dev/null || true
}
cleanup() {
    stop_pids
    stop_xvfb
    rm -rf "$work"
}

# The same window under X11 first, to compare with.
step "an X server"
start_xvfb
trap cleanup EXIT
step "the accessibility bus"
start_atspi || fail "no accessibility bus"
step "the window under X11"
XDG_RUNTIME_DIR=$work "$program" 2>"$log" &
game=$!
window=$(wait_for_window "Forca da Zubeca") || fail "no window under X11"
sleep 1
import -window "$window" "$work/x11.png"
kill "$game"
wait "$game" 2>/dev/null || true

# A magenta desktop, so that any of it seen through the window stands out.
cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x1024 bg #ff00ff solid_color
for_window [app_id=".*"] border csd
CONF
step "sway"
start_sway "$work/sway" "$work/sway.conf"
pids=("$sway" "${pids[@]}")

# The program's own runtime folder; the compositor is reached by its socket's full path.
step "the window under Wayland, played through AT-SPI"
mkdir -m 700 "$work/runtime"
env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$log" &
game=$!
pids=("$game" "${pids[@]}")
WAYLAND_DISPLAY=$socket timeout 150 /usr/bin/python3 "$here/wayland.py" "$work/x11.png" "$work" ||
    fail "see above"
step "the end"
kill -0 "$game" 2>/dev/null || fail "the program ended during the game"
keep
echo "a native Wayland window, whole and as under X11, played to a win through AT-SPI"
