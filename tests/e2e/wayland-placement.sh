#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on sway's scaled outputs, as on laptops and beside an external screen: the
# window, title bar and frame included, lies inside the output it opens on, and no pixel of the
# magenta desktop shows inside it, at rest and as the focus moves through its controls. With
# "xwayland", the same through XWayland, whose screen is the output's logical size: the window
# shrinks by its own drawing to fit 1366x768 at 125 %.
# Usage: wayland-placement.sh PROGRAM [xwayland]   (FORCA_SHOTS: a folder for the screenshots)
set -euo pipefail
program=$1
platform=${2:-wayland}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/steps.sh"
source "$here/atspi.sh"
source "$here/sway.sh"

work=$(mktemp -d)
pids=()
fail_details() {
    echo "--- sway said:"
    cat "$work/sway.log" 2>/dev/null || true
    echo "--- the program's standard error:"
    cat "$work/program.log" 2>/dev/null || true
}
cleanup() {
    [ -z "${FORCA_SHOTS:-}" ] || cp "$work"/*.png "$FORCA_SHOTS"/ 2>/dev/null || true
    stop_pids
    rm -rf "$work"
}
trap cleanup EXIT

# name                       outputs: name resolution scale x; the last one is focused
cases=(
    "laptop-1366x768@1       HEADLESS-1 1366x768 1 0"
    "laptop-1366x768@1.25    HEADLESS-1 1366x768 1.25 0"
    "laptop-1366x768@1.5     HEADLESS-1 1366x768 1.5 0"
    "1920x1080@2             HEADLESS-1 1920x1080 2 0"
    "3840x2160@2             HEADLESS-1 3840x2160 2 0"
    "external-then-laptop    HEADLESS-1 1920x1080 1 0 HEADLESS-2 1366x768 1.5 1920"
    # A netbook: the window shrinks by its own drawing below sway's title bar.
    "netbook-1024x600@1      HEADLESS-1 1024x600 1 0"
)
if [ "$platform" = xwayland ]; then
    # XWayland's screen is 1093x614: smaller than the window at 1 with a title bar.
    cases=(
        "xwayland-1366x768@1.25  HEADLESS-1 1366x768 1.25 0"
    )
fi

step "the accessibility bus"
start_atspi || fail "no accessibility bus"
for row in "${cases[@]}"; do
    read -r name outputs <<<"$row"
    step "$name: sway"
    set -- $outputs
    count=$(($# / 4))
    : >"$work/sway.conf"
    focused=
    while [ $# -gt 0 ]; do
        echo "output $1 resolution $2 scale $3 position $4 0 bg #ff00ff solid_color" >>"$work/sway.conf"
        focused=$1
        shift 4
    done
    echo "exec_always true" >>"$work/sway.conf"
    if [ "$platform" = xwayland ]; then
        # The X display sway made, as its own programs get it, opened to the game's user.
        echo "xwayland enable" >>"$work/sway.conf"
        echo "exec sh -c 'xhost +si:localuser:$(id -un) && echo \$DISPLAY >\"\$HOME/display\"'" \
            >>"$work/sway.conf"
    else
        echo "xwayland disable" >>"$work/sway.conf"
    fi
    rm -rf "$work/sway"
    start_sway "$work/sway" "$work/sway.conf" "$count"
    swaymsg_json focus output "$focused" >/dev/null || fail "sway would not focus $focused"

    step "$name: the window"
    rm -rf "$work/runtime"
    mkdir -m 700 "$work/runtime"
    if [ "$platform" = xwayland ]; then
        for _ in $(seq 100); do [ -s "$work/sway/display" ] && break; sleep 0.1; done
        [ -s "$work/sway/display" ] || fail "sway made no X display"
        env -u WAYLAND_DISPLAY DISPLAY="$(cat "$work/sway/display")" XDG_RUNTIME_DIR="$work/runtime" \
            QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$work/program.log" &
    else
        env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" \
            QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" \
            2>"$work/program.log" &
    fi
    game=$!
    running=("$game" "$sway")
    pids=("${running[@]}" "${pids[@]}")
    WAYLAND_DISPLAY=$socket timeout 120 /usr/bin/python3 "$here/wayland_placement.py" \
        "$focused" "$work/sway" "$work/$name" || fail "see above"
    kill -0 "$game" 2>/dev/null || fail "the program ended"
    kill "${running[@]}"
    wait "${running[@]}" 2>/dev/null || true
    pids=("${pids[@]:2}")
done
echo "the window whole and opaque on ${#cases[@]} sway outputs"
