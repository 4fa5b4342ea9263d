#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Where the real program puts its window on real screens of many sizes and scales: at its
# designed place (309, 225) whenever the whole window, frame included, fits there; otherwise
# moved as little as needed to lie on the screen; shrunk by its own drawing on a screen smaller
# than it, and at the top left of one smaller than that.
# Usage: placement.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

fail_details() {
    xvfb_state
    sed "s/^/  the game said: /" "$log"
}
log=$(mktemp)

# screen     window manager  the desktop's scale        the factor the window gets, and where
#                                                       its frame's top left must be, in its own
#                                                       (logical) pixels; "bottom": on the edge.
#                                                       "fit": less than asked, so that the frame
#                                                       just fits the screen, and not below 1;
#                                                       "own F": at 1, the window drawing itself
#                                                       at F, placed in device pixels
cases=(
    "1280x1024  none     QT_SCALE_FACTOR=1         1    309 225"
    "1280x1024  none     QT_SCALE_FACTOR=2         fit  -   -"
    "800x600    none     QT_SCALE_FACTOR=1         own0.87 132 62"
    "3840x2160  none     QT_SCALE_FACTOR=2         2    309 225"
    "1024x768   none     QT_SCALE_FACTOR=1         1    256 150"
    "1920x1080  none     QT_SCALE_FACTOR=1.5       1.5  309 102"
    "640x480    none     QT_SCALE_FACTOR=1         own0.8  26  0"
    "2560x1440  none     QT_SCALE_FACTOR=0.5       0.5  309 225"
    "3840x2160  none     QT_SCREEN_SCALE_FACTORS=2 2    309 225"
    # A title bar known only once the window is shown still keeps the window on the screen.
    "1280x1024  openbox  QT_SCALE_FACTOR=1         1    309 225"
    "1366x768   openbox  QT_SCALE_FACTOR=1         1    309 bottom"
    # Laptops at the desktop's larger scales: the window shrinks to the largest scale that fits.
    "1366x768   openbox  QT_SCALE_FACTOR=1.25      fit  -   -"
    "1366x768   openbox  Xft.dpi=120               fit  -   -"
    "1280x800   openbox  QT_SCALE_FACTOR=1.25      fit  -   -"
    "1920x1080  openbox  QT_SCALE_FACTOR=1.5       1.5  309 bottom"
    "1920x1080  openbox  QT_SCALE_FACTOR=2         fit  -   -"
    # Qt's scale down to 1, and below it the window's own drawing.
    "800x600    none     QT_SCALE_FACTOR=2         own0.87 132 62"
    # Netbooks: at 1 (Qt's widgets cannot paint below it), the window shrunk by its own drawing,
    # the whole frame on the screen.
    "1024x600   openbox  QT_SCALE_FACTOR=1         own0.87 309 bottom"
    "800x600    openbox  QT_SCALE_FACTOR=1         own0.87 130 bottom"
    "1024x600   none     QT_SCALE_FACTOR=1         own0.87 309 62"
    # Factors Qt cannot show a window at are dropped: the screen's own scale instead.
    "1280x1024  none     QT_SCALE_FACTOR=abc       1    309 225"
    "1280x1024  none     QT_SCALE_FACTOR=0         1    309 225"
    "1280x1024  none     QT_SCALE_FACTOR=-1        1    309 225"
    "1280x1024  none     QT_SCALE_FACTOR=nan       1    309 225"
    "1280x1024  none     QT_SCALE_FACTOR=1e308     1    309 225"
    "1280x1024  none     QT_SCREEN_SCALE_FACTORS=0 1    309 225"
)

# One try of a row: the window's geometry and frame, and whether the window manager stopped on
# its own (openbox does, rarely, on a loaded machine) so that the row measured no frame. Called as
# a plain command, so that set -e still holds inside it.
measure() {
    stopped=0
    start_xvfb "$size"
    wm=
    trap 'rm -f "$log" "$wm_log"; [ -n "$wm" ] && kill "$wm" 2>/dev/null; stop_xvfb' EXIT
    if [ "$manager" != none ]; then
        "$manager" --sm-disable >"$wm_log" 2>&1 &
        wm=$!
        for _ in $(seq 300); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
    fi
    settings=$scale
    if [[ "$scale" == Xft.dpi=* ]]; then # larger text, as GNOME sets it
        echo "Xft.dpi: ${scale#*=}" | xrdb -merge
        settings=
    fi
    env ${settings:+"$settings"} timeout 120 "$program" 2>"$log" &
    pid=$!
    window=$(wait_for_window "Forca da Zubeca") || fail "$size with $scale: no window"
    # A window manager frames the window after it is mapped.
    if [ -n "$wm" ]; then
        for _ in $(seq 300); do
            xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
            sleep 0.1
        done
    fi
    sleep 0.5
    geometry=$(xwininfo -id "$window") || fail "$size, $manager, $scale: the window went away"
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS) ||
        fail "$size, $manager, $scale: the window went away"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -n "$wm" ]; then
        kill "$wm" 2>/dev/null || {
            wait "$wm" && status=0 || status=$?
            echo "$size, $manager, $scale: $manager stopped by itself (status $status), again:" \
                "$(tr '\n' ' ' <"$wm_log")"
            stopped=1
        }
        wait "$wm" 2>/dev/null || true
    fi
    wm=
    stop_xvfb
}

wm_log=$(mktemp)
for entry in "${cases[@]}"; do
    read -r size manager scale factor want_x want_y <<<"$entry"
    step "$size, $manager, $scale"
    for try in 1 2 3; do
        measure
        [ "$stopped" = 1 ] || break
        [ "$try" -lt 3 ] || fail "$size, $manager, $scale: $manager stopped by itself three times"
    done
    if [ "$factor" = 1 ] && [ "${scale#*=}" != 1 ]; then
        grep -q "ignorado" "$log" || fail "$size with $scale: the factor was dropped unsaid"
    fi
    verdict=$(python3 - "$size" "$factor" "$want_x" "$want_y" "$geometry" "$extents" <<'PY'
import re, sys
size, factor, want_x, want_y, geometry, extents = sys.argv[1:]
sw, sh = map(int, size.split("x"))
# The window's own factor draws it smaller at one device pixel per window pixel.
own = float(factor[3:]) if factor.startswith("own") else 1
f = None if factor == "fit" else 1 if own != 1 else float(factor)
value = lambda name: int(re.search(name + r":\s+(-?\d+)", geometry).group(1))
w, h = value("Width"), value("Height")
left, right, top, bottom = map(int, re.findall(r"\d+", extents.split("=")[1])) \
    if "=" in extents else (0, 0, 0, 0)
x, y = value("Absolute upper-left X") - left, value("Absolute upper-left Y") - top
fw, fh = w + left + right, h + top + bottom
problems = []
if factor == "fit":
    f = h / 618
    # The room kept for a frame (60 window pixels at the desktop's scale) is more than openbox's,
    # and more again with no window manager.
    if not 1 <= f or max(fw / sw, fh / sh) < 0.85:
        problems.append(f"scaled {f:.2f}, {fw}x{fh}, not the largest that fits")
elif (w, h) != (round(768 * f * own), round(618 * f * own)):
    problems.append(f"size {w}x{h}")
if factor != "fit":
    wx = int(want_x) * f
    wy = sh - fh if want_y == "bottom" else int(want_y) * f
    if abs(x - wx) > 1 or abs(y - wy) > 1:
        problems.append(f"placed at {x},{y} instead of {wx:g},{wy:g}")
for axis, start, length, room in (("left", x, fw, sw), ("top", y, fh, sh)):
    if length <= room and not 0 <= start <= room - length:
        problems.append(f"off the screen at the {axis}")
    if length > room and start != 0:
        problems.append(f"larger than the screen but not at its {axis} edge")
drawn = f", drawn at {own:g}" if own != 1 else ""
print("; ".join(problems) or f"frame at {x},{y} ({fw}x{fh}, scale {f:.2f}{drawn})")
PY
)
    [[ "$verdict" == "frame at"* ]] || fail "$size, $manager, $scale: $verdict"
    echo "$size, $manager, $scale: $verdict"
done
echo "the window lies on every screen"
