# SPDX-License-Identifier: MIT
# Sourced by tests that need a real X server: starts a private Xvfb and stops it on exit.
# start_xvfb [WIDTHxHEIGHT]   (1280x1024 unless told)
start_xvfb() {
    local fifo size=${1:-1280x1024}
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$fifo" 2>/dev/null &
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
