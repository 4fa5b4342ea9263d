#!/usr/bin/env bash
# Where the real program puts its window on real screens of many sizes and scales: at its
# designed place (309, 225) whenever the whole window fits there, otherwise moved as little as
# needed to lie on the screen, and at the top left of a screen smaller than the window.
# Usage: placement.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"

fail() { echo "FAIL: $*" >&2; exit 1; }
log=$(mktemp)

# screen     the desktop's scale          the factor the window gets, and its expected place
#                                         in its own (logical) pixels
cases=(
    "1280x1024  QT_SCALE_FACTOR=1         1    309 225"
    "1280x1024  QT_SCALE_FACTOR=2         2    0   0"
    "800x600    QT_SCALE_FACTOR=1         1    32  0"
    "3840x2160  QT_SCALE_FACTOR=2         2    309 225"
    "1024x768   QT_SCALE_FACTOR=1         1    256 150"
    "1920x1080  QT_SCALE_FACTOR=1.5       1.5  309 102"
    "640x480    QT_SCALE_FACTOR=1         1    0   0"
    "2560x1440  QT_SCALE_FACTOR=0.5       0.5  309 225"
    "3840x2160  QT_SCREEN_SCALE_FACTORS=2 2    309 225"
    # Factors Qt cannot show a window at are dropped: the screen's own scale instead.
    "1280x1024  QT_SCALE_FACTOR=abc       1    309 225"
    "1280x1024  QT_SCALE_FACTOR=0         1    309 225"
    "1280x1024  QT_SCALE_FACTOR=-1        1    309 225"
    "1280x1024  QT_SCALE_FACTOR=nan       1    309 225"
    "1280x1024  QT_SCALE_FACTOR=1e308     1    309 225"
    "1280x1024  QT_SCREEN_SCALE_FACTORS=0 1    309 225"
)

for entry in "${cases[@]}"; do
    read -r size scale factor want_x want_y <<<"$entry"
    start_xvfb "$size"
    trap 'rm -f "$log"; stop_xvfb' EXIT
    env "$scale" timeout 60 "$program" 2>"$log" &
    pid=$!
    window=$(wait_for_window "Forca da Zubeca") || fail "$size with $scale: no window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    stop_xvfb
    if [ "$factor" = 1 ] && [ "${scale#*=}" != 1 ]; then
        grep -q "ignorado" "$log" || fail "$size with $scale: the factor was dropped unsaid"
    fi
    read -r screen_w screen_h <<<"${size/x/ }"
    verdict=$(python3 - "$X" "$Y" "$WIDTH" "$HEIGHT" "$screen_w" "$screen_h" "$factor" \
        "$want_x" "$want_y" <<'PY'
import sys
x, y, w, h, sw, sh = map(int, sys.argv[1:7])
f, wx, wy = float(sys.argv[7]), int(sys.argv[8]), int(sys.argv[9])
problems = []
if (w, h) != (round(768 * f), round(618 * f)):
    problems.append(f"size {w}x{h}")
if abs(x - wx * f) > 1 or abs(y - wy * f) > 1:
    problems.append(f"at {x},{y} instead of {wx * f:g},{wy * f:g}")
for axis, start, length, room in (("left", x, w, sw), ("top", y, h, sh)):
    if length <= room and not 0 <= start <= room - length:
        problems.append(f"off the screen at the {axis}")
    if length > room and start != 0:
        problems.append(f"larger than the screen but not at its {axis} edge")
print("; ".join(problems) or "ok")
PY
)
    [ "$verdict" = ok ] || fail "$size with $scale: $verdict"
    echo "$size with $scale: window at $X,$Y (${WIDTH}x$HEIGHT)"
done
echo "the window lies on every screen"
