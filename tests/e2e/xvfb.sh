# SPDX-License-Identifier: MIT
# Sourced by tests that need a real X server: starts a private Xvfb and stops it on exit.
# start_xvfb [WIDTHxHEIGHT]   (1280x1024 unless told)
source "$(dirname "${BASH_SOURCE[0]}")/steps.sh"

# Every X server compiles its keymap into a file named after its display number
# (/var/lib/xkb/server-N.xkm, or /tmp), so two servers on one number clobber each other's keymap
# and one of them dies or hangs. That happens with -displayfd, which takes no lock file, and with
# servers in other network namespaces, whose sockets do not collide with ours. So the number is a
# random one far above those desktops and other tests take, claimed with the server's lock file,
# and the server is ready when it answers there; -noreset keeps it from compiling its keymap again
# whenever its last client leaves. A server that ends or does not answer is tried again on
# another number, then the test fails with its log.
start_xvfb() {
    local size=${1:-1280x1024} try
    # Unless the script ends it with the rest of what it started.
    [ -n "$(trap -p EXIT)" ] || trap stop_xvfb EXIT
    for try in 1 2 3 4 5; do
        try_xvfb "$size" && return 0
        echo "Xvfb, try $try: $XVFB_PROBLEM" >&2
        sed 's/^/  Xvfb said: /' "$XVFB_LOG" >&2
        stop_xvfb
    done
    fail "no X server: $XVFB_PROBLEM"
}

try_xvfb() {
    local number=$((1000 + RANDOM % 30000))
    XVFB_LOG=$(mktemp)
    Xvfb ":$number" -screen 0 "${1}x24" -nolisten tcp -noreset >>"$XVFB_LOG" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$number"
    for _ in $(seq 600); do
        kill -0 "$XVFB_PID" 2>/dev/null || {
            XVFB_PROBLEM="display $DISPLAY: the server ended before it took clients"
            return 1
        }
        xvfb_answers && return 0
        sleep 0.1
    done
    XVFB_PROBLEM="display $DISPLAY did not answer within 60 s"
    return 1
}

# True while our Xvfb runs and answers on DISPLAY.
xvfb_answers() {
    kill -0 "${XVFB_PID:-0}" 2>/dev/null && timeout 20 xprop -root _XKB_RULES_NAMES >/dev/null 2>&1
}

# One line on the state of our X server, for a failure's details.
xvfb_state() {
    if kill -0 "${XVFB_PID:-0}" 2>/dev/null; then
        xvfb_answers && echo "the X server $DISPLAY (pid $XVFB_PID) runs and answers" ||
            echo "the X server $DISPLAY (pid $XVFB_PID) runs but does not answer"
    else
        echo "the X server $DISPLAY (pid ${XVFB_PID:-?}) has ended; it said:"
        sed 's/^/  /' "${XVFB_LOG:-/dev/null}"
    fi
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
    rm -f "${XVFB_LOG:-}"
    return 0
}

# Starts openbox on DISPLAY, logging to LOG, and waits until it manages the screen; its process
# id is in OPENBOX_PID. False, with the log's words on stderr, when it ends or never manages it.
#   start_openbox LOG
start_openbox() {
    openbox --sm-disable >"$1" 2>&1 &
    OPENBOX_PID=$!
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$OPENBOX_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill "$OPENBOX_PID" 2>/dev/null
    sed 's/^/  openbox said: /' "$1" >&2
    return 1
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
    xvfb_state >&2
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
