#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes this machine look like a developer's busy desktop while something else runs, so that the
# suite can be tried beside other work: two busy loops, X servers started and stopped over and
# over (by display number and by -displayfd, in this network namespace and in others), a headless
# Weston and a headless sway with Xwayland. Runs until stopped (Ctrl+C or SIGTERM).
#   tools/busy-desktop.sh [SECONDS]     (default: until stopped)
set -uo pipefail
# A process group of its own, so that everything it started goes with it.
[ "$(ps -o pgid= $$ | tr -d ' ')" = $$ ] || exec setsid "$0" "$@"
limit=${1:-0}
work=$(mktemp -d)
chmod 755 "$work"
pids=()
finish() {
    trap - EXIT INT TERM
    kill -- -$$ 2>/dev/null
    rm -rf "$work"
    exit 0
}
trap finish EXIT INT TERM

# Two cores kept busy.
for _ in 1 2; do
    (while :; do :; done) &
    pids+=("$!")
done

# X servers that come and go: a fixed number, a free number, and both in a network namespace of
# their own (whose sockets are not this one's, while /tmp is shared).
churn() {
    local i=0
    while :; do
        i=$((i + 1))
        "$@" -nolisten tcp -screen 0 1024x768x24 >/dev/null 2>&1 &
        local x=$!
        sleep "0.$((RANDOM % 9 + 1))"
        kill "$x" 2>/dev/null
        wait "$x" 2>/dev/null
    done
}
churn Xvfb :0 &
pids+=("$!")
churn Xvfb -displayfd 1 &
pids+=("$!")
if command -v unshare >/dev/null && unshare -n true 2>/dev/null; then
    churn unshare -n Xvfb :1 &
    pids+=("$!")
    churn unshare -n Xvfb -displayfd 1 &
    pids+=("$!")
fi

# Compositors, each with its runtime folder; sway's Xwayland takes a display number too.
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
compositor() {
    local name=$1 dir=$work/$1
    shift
    mkdir -m 700 "$dir"
    [ "$(id -u)" = 0 ] && chown nobody:nogroup "$dir"
    while :; do
        "${as_user[@]}" env -i HOME="$dir" PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$dir" "$@" \
            >"$dir.log" 2>&1 &
        local c=$!
        sleep $((RANDOM % 20 + 5))
        kill "$c" 2>/dev/null
        wait "$c" 2>/dev/null
    done
}
if command -v weston >/dev/null; then
    compositor weston weston --backend=headless-backend.so --socket=wayland-busy &
    pids+=("$!")
fi
if command -v sway >/dev/null; then
    printf 'xwayland enable\nexec_always true\n' >"$work/sway.conf"
    compositor sway env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$work/sway.conf" &
    pids+=("$!")
fi

echo "busy desktop: ${#pids[@]} helpers running (pid $$)"
if [ "$limit" -gt 0 ]; then sleep "$limit"; else while :; do sleep 3600; done; fi
