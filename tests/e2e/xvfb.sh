# SPDX-License-Identifier: MIT
# Sourced by tests that need a real X server: starts a private Xvfb and stops it on exit.
# start_xvfb [WIDTHxHEIGHT]   (1280x1024 unless told)
start_xvfb() {
    local fifo size=${1:-1280x1024}
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    read -r -t 60 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
    rm -f "$fifo"
    export DISPLAY=":$number"
    trap stop_xvfb EXIT
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    return 0
}

# Waits up to 60 s (a sanitized build on a busy machine) for a visible window with exactly this
# title and prints its id.
wait_for_window() {
    local title=$1 id
    for _ in $(seq 600); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Clicks a text field at window coordinates X Y and types TEXT into it. A busy machine may show
# the window before it takes input: the first character is typed again until it shows in BOX (the
# field's inside, WxH+X+Y) as dark pixels.   type_into WINDOW X Y BOX TEXT
type_into() {
    local window=$1 x=$2 y=$3 box=$4 text=$5 shot ink
    shot=$(mktemp --suffix=.png)
    for _ in $(seq 60); do
        xdotool mousemove --window "$window" "$x" "$y" click 1
        sleep 0.2
        xdotool type --delay 20 "${text:0:1}"
        sleep 0.2
        import -window "$window" "$shot"
        ink=$(convert "$shot" -crop "$box" -fx 'r<0.4' -format '%[fx:round(mean*w*h)]' info:)
        [ "$ink" -gt 5 ] && break
        xdotool key BackSpace
        sleep 1
    done
    rm -f "$shot"
    [ "$ink" -gt 5 ] || return 1
    xdotool type --delay 20 "${text:1}"
}
