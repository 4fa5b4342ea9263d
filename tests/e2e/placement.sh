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

# screen     QT_SCALE_FACTOR  expected place in the window's own (logical) pixels
cases=(
    "1280x1024  1    309 225"
    "1280x1024  2    0   0"
    "800x600    1    32  0"
    "3840x2160  2    309 225"
    "1024x768   1    256 150"
    "1920x1080  1.5  309 102"
    "640x480    1    0   0"
    "2560x1440  0.5  309 225"
    "1280x1024  abc  309 225"
)

for entry in "${cases[@]}"; do
    read -r size scale want_x want_y <<<"$entry"
    start_xvfb "$size"
    QT_SCALE_FACTOR=$scale timeout 60 "$program" 2>/dev/null &
    pid=$!
    window=$(wait_for_window "Forca da Zubeca") || fail "$size at $scale: no window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    stop_xvfb
    # Qt turns an unreadable factor into 1, as if it were not set.
    factor=$(python3 -c "import sys; f=sys.argv[1]; print(float(f) if f.replace('.','',1).isdigit() else 1)" "$scale")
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
    [ "$verdict" = ok ] || fail "$size at scale $scale: $verdict"
    echo "$size at scale $scale: window at $X,$Y (${WIDTH}x$HEIGHT)"
done
echo "the window lies on every screen"
