#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On netbook screens too small for the window, under openbox: the window shrunk by its own
# drawing, its whole frame on the screen, and a whole game played by the mouse at the shrunk
# places of the design, the site link clicked on the way (a fake browser, an xdg-open on PATH,
# records what it was asked to open).
# Usage: shrunk-game.sh PROGRAM SHOTS   (SHOTS: the screenshots' path, the screen size appended)
source "$(dirname "$0")/opening.sh"
shots=$2

mkdir "$work/bin"
cat >"$work/bin/xdg-open" <<FAKE
#!/bin/sh
echo "\$1" >"$work/seen.tmp"
mv "$work/seen.tmp" "$work/seen"
FAKE
chmod +x "$work/bin/xdg-open"

# screen     the window's own factor
cases=(
    "1024x600   0.87"
    "800x600    0.87"
)

# A designed length, a place or a box (WxH+X+Y) at the factor, as the window rounds each.
at() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", v * f + 0.5 }'; }
spot() { echo "$(at "$1") $(at "$2")"; }
box() { echo "$(at "$1")x$(at "$2")+$(at "$3")+$(at "$4")"; }
click() {
    xdotool mousemove --window "$window" $(spot "$1" "$2") click 1
    sleep 0.2
}
red() {
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -crop "$1" -fx 'r>0.8 && g<0.2 && b<0.2' -format '%[fx:round(mean*w*h)]' info:
}

for entry in "${cases[@]}"; do
    read -r size factor <<<"$entry"
    step "$size: the window"
    start_xvfb "$size"
    start_openbox "$work/openbox.log" || fail "openbox did not start"
    pids=("$OPENBOX_PID")
    rm -f "$work/seen"
    PATH="$work/bin:$PATH" "$program" 2>"$work/game.log" &
    pids=("$!" "${pids[@]}")
    window=$(wait_for_window "Forca da Zubeca") || fail "$size: no window"
    for _ in $(seq 300); do
        xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
        sleep 0.1
    done
    sleep 0.5
    geometry=$(xwininfo -id "$window")
    value() { sed -n "s/^ *$1: *//p" <<<"$geometry"; }
    X=$(value "Absolute upper-left X") Y=$(value "Absolute upper-left Y")
    WIDTH=$(value Width) HEIGHT=$(value Height)
    [ "$WIDTH" = "$(at 768)" ] && [ "$HEIGHT" = "$(at 618)" ] ||
        fail "$size: the window is ${WIDTH}x$HEIGHT, not at $factor"
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -dc '0-9 \n' |
        tr -s ' ' | sed 's/^ //')
    frame_x=$((X - left)) frame_y=$((Y - top))
    frame_w=$((WIDTH + left + right)) frame_h=$((HEIGHT + top + bottom))
    [ "$frame_x" -ge 0 ] && [ "$frame_y" -ge 0 ] && [ $((frame_x + frame_w)) -le "${size%x*}" ] &&
        [ $((frame_y + frame_h)) -le "${size#*x}" ] ||
        fail "$size: the frame ${frame_w}x$frame_h at $frame_x,$frame_y is not on the screen"
    xdotool windowactivate --sync "$window"

    step "$size: a game by mouse at the shrunk places"
    type_into "$window" $(spot 124 26) "$(box 110 16 69 18)" "Sol" ||
        fail "$size: the word field takes no input"
    type_into "$window" $(spot 232 52) "$(box 330 16 69 44)" "Estrela" ||
        fail "$size: the hint field takes no input"
    click 686 20 # Iniciar
    click 667 606 # the site link's first line
    for _ in $(seq 100); do [ -e "$work/seen" ] && break; sleep 0.1; done
    [ "$(cat "$work/seen" 2>/dev/null)" = "https://www.example.com/" ] ||
        fail "$size: the site link opened '$(cat "$work/seen" 2>/dev/null)'"
    outcome=$(box 200 16 174 349)
    before=$(red "$outcome")
    click 699 333 # Z: a miss
    click 658 298 # S
    click 659 263 # O
    sleep 0.3
    [ "$(red "$(box 60 20 409 41)")" -gt 5 ] || fail "$size: no miss listed after Z"
    click 700 228 # L: the word found
    sleep 0.5
    after=$(red "$outcome")
    cp "$work/shot.png" "$shots-$size.png"
    [ $((after - before)) -gt 40 ] ||
        fail "$size: no outcome in red after the last letter ($before, then $after red pixels)"

    stop_pids
    pids=()
    stop_xvfb
    echo "$size: ${WIDTH}x$HEIGHT at $factor, frame ${frame_w}x$frame_h at $frame_x,$frame_y;" \
        "link opened, game won ($after red pixels in the outcome); screenshot $shots-$size.png"
done
echo "a whole game on every small screen"
