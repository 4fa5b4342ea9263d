#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program with its banner where the engine has no GL, in a fresh home and with no home
# at all: it must stay alive and playable, keep quiet about the engine, and write nothing.
# Usage: banner-no-gl-no-traces.sh PROGRAM OUTPUT_DIR
set -euo pipefail
program=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
step "an X server"
start_xvfb
fail_details() { xvfb_state; }

mkdir -p "$out"
home=$(mktemp -d)
runtime=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$home" "$runtime"' EXIT

# Starts the program with the given environment, plays one guess 5 s after its window shows,
# closes it and expects a clean exit.
play() {
    local name=$1 pid window
    shift
    step "$name"
    env "$@" XDG_RUNTIME_DIR="$runtime" "$program" 2>"$out/$name.stderr" &
    pid=$!
    window=$(wait_for_window "Forca da Zubeca") || fail "$name: no window"
    sleep 5
    kill -0 "$pid" 2>/dev/null || { cat "$out/$name.stderr" >&2; fail "$name: the game ended"; }
    xdotool mousemove --window "$window" 686 20 click 1   # Iniciar: a word from the list
    sleep 0.5
    import -window "$window" "$out/$name.png"
    # The mask of the drawn word shows in red under the figure.
    local red
    red=$(convert "$out/$name.png" -crop 160x40+163+384 -fx 'r>0.8 && g<0.2 && b<0.2' \
        -format '%[fx:mean*w*h]' info:)
    [ "${red%.*}" -gt 20 ] || fail "$name: no game in play ($red red pixels in the mask)"
    python3 "$here/close-window.py" "$window"
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "$name: did not exit when closed"; }
    wait "$pid" || fail "$name: exited with status $?"
    # The sound reports its own troubles (there is no sound server here); the banner says nothing.
    if grep -viE 'audio|pulse|som' "$out/$name.stderr"; then
        fail "$name: the banner wrote to stderr"
    fi
}

play no-gl HOME="$home" QT_XCB_GL_INTEGRATION=none
# libpulse keeps a link to its runtime folder under ~/.config/pulse; that is the sound's.
left=$(find "$home" -mindepth 1 -not -path "$home/.config" -not -path "$home/.config/pulse*")
[ -z "$left" ] || fail "left behind in the home folder: $left"

before=$(ls -A /)
play no-home -u HOME
after=$(ls -A /)
[ "$before" = "$after" ] || fail "written at the root: $(comm -13 <(echo "$before") <(echo "$after"))"
echo "alive and playable without GL; nothing written, nothing said"
