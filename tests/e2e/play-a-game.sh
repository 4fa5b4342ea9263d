#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program under a real X server, played as a user would: by the mouse and the keyboard.
# Usage: play-a-game.sh PROGRAM SCREENSHOT
source "$(dirname "$0")/opening.sh"
screenshot=$2
step "an X server"
start_xvfb

step "the window"
"$program" 2>"$work/game.log" &
pid=$!
pids=("$pid")
window=$(wait_for_window "Forca da Zubeca") || fail "no window titled 'Forca da Zubeca'"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 768 ] && [ "$HEIGHT" = 618 ] || fail "window is ${WIDTH}x${HEIGHT}"
[ "$X" = 309 ] && [ "$Y" = 225 ] || fail "window is at $X,$Y"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 768 by 618' <<<"$hints" && grep -q 'maximum size: 768 by 618' <<<"$hints" ||
    fail "the window can be resized: $hints"

step "a game by mouse and keyboard"
# Window coordinates of a control's centre, from the window's own layout.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.15; }
type_into "$window" 124 26 110x16+69+18 "Jesus" || fail "the word field takes no input"
type_into "$window" 232 52 330x16+69+44 "Filho de Maria" || fail "the hint field takes no input"
click 686 20   # Iniciar
click 576 191  # E: a hit
click 576 156  # A: a miss
click 616 158  # B: a miss
sleep 0.5
import -window "$window" "$screenshot"

# The mask shows the revealed E in red, and the wrong letters are listed in red.
red() { convert "$screenshot" -crop "$1" -fx 'r>0.8 && g<0.2 && b<0.2' -format '%[fx:mean*w*h]' info:; }
mask_red=$(red 160x40+163+384)
[ "${mask_red%.*}" -gt 20 ] || fail "no red mask in the screenshot ($mask_red)"
wrong_red=$(red 60x20+409+41)
[ "${wrong_red%.*}" -gt 10 ] || fail "no wrong letters in the screenshot ($wrong_red)"

step "a key held 1.5 s makes one guess"
# The X server's own repeat: after 660 ms, 25 a second, each a release and a press. The focus
# went from A to B and on to C as they were clicked; C is a miss, and every repeat that got
# through would guess one more letter. D, clicked after, is a miss too and lengthens the list of
# misses as much as C did, unless the held key had guessed it already.
xset r on r rate 660 25
misses_width() {
    import -window "$window" "$screenshot.misses.png"
    convert "$screenshot.misses.png" -crop 200x20+409+41 \
        -fx 'r>0.8 && g<0.2 && b<0.2 ? 1 : 0' -trim -format '%w' info:
    rm -f "$screenshot.misses.png"
}
before=$(misses_width)
xdotool keydown space
sleep 1.5
xdotool keyup space
sleep 0.5
held=$(misses_width)
click 698 158 # D: a miss
sleep 0.3
clicked=$(misses_width)
widths="misses $before px wide, $held after the held Space, $clicked after D"
[ "$held" -gt "$before" ] || fail "the held Space guessed nothing ($widths)"
by_hold=$((held - before)) by_click=$((clicked - held))
[ $((by_click * 10)) -ge $((by_hold * 7)) ] && [ $((by_click * 10)) -le $((by_hold * 13)) ] ||
    fail "the held Space guessed more than one letter ($widths)"

step "the close box"
python3 "$here/close-window.py" "$window"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "the program did not exit when its window was closed"; }
wait "$pid" || fail "the program exited with status $?"
echo "played a game in the real window; screenshot in $screenshot"
