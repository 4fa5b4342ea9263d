#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What Orca speaks of a game played by keyboard: the start (once after fast typing), a hit, a miss,
# a win and a loss, each in its order before the next focus and without punctuation read out, each
# found among the lines Orca sends to speech (its debug log). Orca runs with its speech server off:
# without a sound device speech-dispatcher's synthesiser held Orca for good; the log has the very
# lines Orca speaks.
# Usage: screen-reader.sh PROGRAM   (KEEP_ORCA_LOG=FILE keeps a copy of Orca's log)
source "$(dirname "$0")/opening.sh"

fail_details() {
    xvfb_state
    echo "--- the program's standard error:"
    cat "$work/game.log" 2>/dev/null
    echo "--- what Orca spoke:"
    grep "SPEECH OUTPUT" "$work/orca.out" 2>/dev/null | sed "s/^.*SPEECH OUTPUT: //"
    echo "--- when Orca had more events waiting than it keeps (it drops notifications then):"
    grep -E "FLOOD|events pruned" "$work/orca.out" 2>/dev/null | tail -n 20
    echo "--- the last lines of Orca's log:"
    tail -n 15 "$work/orca.out" 2>/dev/null
    if [ -n "$orca" ] && kill -USR1 "$orca" 2>/dev/null; then
        sleep 1
        echo "--- where Orca stands:"
        cat "$work/orca.log"
    fi
}

orca=
keep_orca_log() {
    [ -n "$orca" ] && kill "$orca" 2>/dev/null
    [ -z "${KEEP_ORCA_LOG:-}" ] || cp "$work/orca.out" "$KEEP_ORCA_LOG" 2>/dev/null || true
    close_e2e
}
trap keep_orca_log EXIT

step "an X server"
start_xvfb
step "openbox"
# A window manager, so the window is active and its focus is the keyboard's.
start_openbox "$work/openbox.log" || fail "openbox did not start"
pids=("$OPENBOX_PID" "${pids[@]}")
step "the accessibility bus"
start_atspi || fail "no accessibility bus"

# Orca keeps its settings in a home of its own.
export HOME=$work/home
mkdir -p "$HOME"
step "Orca"
/usr/bin/python3 "$here/orca-logged.py" "$(command -v orca)" --replace --disable speech \
    --debug-file "$work/orca.out" >"$work/orca.log" 2>&1 &
orca=$!
for _ in $(seq 600); do
    grep -q "ORCA: Starting ATSPI registry" "$work/orca.out" 2>/dev/null && break
    kill -0 "$orca" 2>/dev/null || fail "Orca ended: $(cat "$work/orca.log")"
    sleep 0.1
done
grep -q "ORCA: Starting ATSPI registry" "$work/orca.out" || fail "Orca did not start listening"

step "a won and a lost game by keyboard, heard by Orca"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" 2>"$work/game.log" &
pids=("$!" "${pids[@]}")

timeout 240 /usr/bin/python3 "$here/screen-reader.py" "$work/orca.out" || fail "see above (status $?)"
grep "SPEECH OUTPUT" "$work/orca.out" | sed "s/^.*SPEECH OUTPUT: //"
echo "Orca spoke the start, the hits, the misses, the win and the loss"
