#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser the site link starts gets the user's environment, not the one the game changed for
# itself: a fake browser (an xdg-open on PATH) records the scale factor it was handed, while the
# game's own window is shown at the scale it chose.
# Usage: site-link-environment.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

work=$(mktemp -d)
fail_details() {
    xvfb_state
    sed "s/^/  the game said: /" "$work/game.log" 2>/dev/null || true
}

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<FAKE
#!/bin/sh
{ echo "url \$1"; echo "QT_SCALE_FACTOR \${QT_SCALE_FACTOR-unset}"; } >"$work/seen.tmp"
mv "$work/seen.tmp" "$work/seen"
FAKE
chmod +x "$work/bin/xdg-open"

# screen     the user's factor  the desktop's dpi  the game's window height  what the browser sees
cases=(
    "1366x768   unset   120  692  unset"
    "1920x1080  1.25    96   773  1.25"
    "1366x768   1.25    96   692  1.25"
)

pids=()
run_row() {
    start_xvfb "$size"
    trap '[ ${#pids[@]} = 0 ] || kill "${pids[@]}" 2>/dev/null || true; stop_xvfb; rm -rf "$work"' EXIT
    start_openbox "$work/openbox.log" || fail "openbox did not start"
    pids=("$OPENBOX_PID")
    rm -f "$work/seen"
    echo "Xft.dpi: $dpi" | xrdb -merge # larger text, as GNOME sets it: the game fits it itself
    if [ "$factor" = unset ]; then
        env -u QT_SCALE_FACTOR PATH="$work/bin:$PATH" "$program" 2>"$work/game.log" &
    else
        env QT_SCALE_FACTOR="$factor" PATH="$work/bin:$PATH" "$program" 2>"$work/game.log" &
    fi
    pids+=("$!")
    window=$(wait_for_window "Forca da Zubeca") || fail "$size, $factor: no window"
    xdotool windowactivate --sync "$window"
    height=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
    [ "$height" = "$want_height" ] || fail "$size, $factor: the window is $height high, not $want_height"
    # A game by keyboard (the link is greyed until one starts), then back from the first letter
    # past "Som" and "Nova Palavra" to the link, and Return.
    xdotool key --delay 100 Tab Tab Return
    xdotool key --delay 100 shift+Tab shift+Tab shift+Tab Return
    for _ in $(seq 300); do [ -e "$work/seen" ] && break; sleep 0.1; done
    [ -e "$work/seen" ] || fail "$size, $factor: the browser was never started"
    grep -qx "url https://www.example.com/" "$work/seen" || fail "$size, $factor: $(cat "$work/seen")"
    seen=$(sed -n 's/^QT_SCALE_FACTOR //p' "$work/seen")
    [ "$seen" = "$want_seen" ] || fail "$size, $factor: the browser got QT_SCALE_FACTOR $seen"
    kill "${pids[@]}" 2>/dev/null || true
    wait "${pids[@]}" 2>/dev/null || true
    pids=()
    stop_xvfb
    echo "$size, the user's factor $factor at $dpi dpi: window $height high, the browser got $seen"
}

for entry in "${cases[@]}"; do
    read -r size factor dpi want_height want_seen <<<"$entry"
    step "$size, the user's factor $factor at $dpi dpi"
    run_row
done
rm -rf "$work"
echo "the browser always got the user's own factor"
