#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A game ended from outside leaves nothing in TMPDIR: SIGTERM, SIGINT and SIGHUP close it as its
# close box does, and the folder of a game killed outright goes with the next game.
# Usage: ended-is-closed.sh PROGRAM OUTPUT_DIR
set -euo pipefail
set -m # background games in groups of their own, so SIGINT is not ignored for them
program=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
source "$here/session.sh"
source "$here/origin.sh"
step "an X server"
start_xvfb
private_session
fail_details() { xvfb_state; }

mkdir -p "$out"
home=$(mktemp -d)
export TMPDIR
TMPDIR=$(mktemp -d)
trap 'kill "$origin_pid" 2>/dev/null; stop_xvfb; rm -rf "$home" "$TMPDIR" "$FORCA_RUNTIME_DIR"' EXIT
answering_origin

# The engine's scratch folders in TMPDIR, one a line.
scratch() { find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'Forca Turma da Zubeca-*'; }

# Starts a game and waits for its window and for its engine's scratch folder beside any of
# EXCEPT (a line of folders); sets pid and folder.
start_game() {
    local name=$1 except=${2:-}
    HOME="$home" "$program" 2>>"$out/$name.stderr" &
    pid=$!
    wait_for_window "Forca da Zubeca" >/dev/null || fail "$name: no window"
    folder=
    for _ in $(seq 600); do
        folder=$(scratch | grep -vxF -- "${except:-/}" | head -1 || true)
        [ -n "$folder" ] && return 0
        kill -0 "$pid" 2>/dev/null || fail "$name: the game ended before its banner came"
        sleep 0.1
    done
    fail "$name: no scratch folder in TMPDIR"
}

# Waits up to 30 s for the game to end; sets status.
ended() {
    for _ in $(seq 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "$1: still running"; }
    status=0
    wait "$pid" || status=$?
}

for signal in TERM INT HUP; do
    step "SIG$signal"
    start_game "$signal"
    kill -"$signal" "$pid"
    ended "$signal"
    [ "$status" = 0 ] || { cat "$out/$signal.stderr" >&2; fail "SIG$signal: exit status $status"; }
    left=$(find "$TMPDIR" -mindepth 1)
    [ -z "$left" ] || fail "SIG$signal: left in TMPDIR: $left"
    echo "SIG$signal: closed, nothing left"
done

# Killed outright, the game cannot clean up; the next game does.
step "SIGKILL, then another game"
start_game killed
killed=$folder
kill -KILL "$pid"
ended killed
[ -d "$killed" ] || fail "killed: the folder went by itself (the row shows nothing)"
start_game next "$killed"
for _ in $(seq 100); do [ -d "$killed" ] || break; sleep 0.1; done
[ ! -d "$killed" ] || fail "next: the killed game's folder is still there"
[ -d "$folder" ] || fail "next: its own folder is gone"
kill -TERM "$pid"
ended next
[ "$status" = 0 ] || fail "next: exit status $status"
left=$(find "$TMPDIR" -mindepth 1)
[ -z "$left" ] || fail "next: left in TMPDIR: $left"
echo "a killed game's folder went with the next game; nothing left"
