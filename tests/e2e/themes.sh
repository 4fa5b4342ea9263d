#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under a light and a dark desktop theme: every text readable at idle, in play,
# after a win and after a loss (themes.py measures them in screenshots). Other palettes, a
# high-contrast one among them, are in the window tests.
# Usage: themes.sh PROGRAM [FIGURES]   (FIGURES: where the lowest contrasts are written)
set -euo pipefail
program=$1
figures=${2:-$(mktemp)}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/atspi.sh"

: >"$figures"
log=$(mktemp)
runtime=$(mktemp -d)
pids=()
fail_details() {
    xvfb_state
    echo "--- the program's standard error:"
    cat "$log"
}
stop_row() {
    stop_pids
    stop_xvfb
}
trap 'stop_row; rm -rf "$log" "$runtime"' EXIT

# name            the desktop's settings
rows=(
    "light          QT_QPA_PLATFORMTHEME="
    "dark           QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark"
)
for row in "${rows[@]}"; do
    read -r name settings <<<"$row"
    step "$name: an X server and the accessibility bus"
    start_xvfb
    trap 'stop_row; rm -rf "$log" "$runtime"' EXIT
    start_atspi || fail "$name: no accessibility bus"
    # shellcheck disable=SC2086 # the settings are words
    env $settings XDG_RUNTIME_DIR="$runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$program" 2>"$log" &
    pids=("$!" "${pids[@]}")
    step "$name: the texts at idle, in play, after a win and after a loss"
    timeout 120 /usr/bin/python3 "$here/themes.py" "$name" "$figures" ||
        fail "$name: see above"
    stop_row
done
cat "$figures"
