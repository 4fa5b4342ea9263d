#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the table of hostile advertising pages under a private X server, in a fresh home that must
# stay empty, and fails on anything the banner says on the way.
# Usage: banner-table.sh TEST_PROGRAM OUTPUT_DIR
set -euo pipefail
program=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
start_xvfb

fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$out"
home=$(mktemp -d)
runtime=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$home" "$runtime"' EXIT
status=0
HOME=$home XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb \
    timeout 420 "$program" >"$out/stdout" 2>"$out/stderr" || status=$?
cat "$out/stdout"
[ "$status" = 0 ] || fail "the table failed (status $status)"
[ ! -s "$out/stderr" ] || { cat "$out/stderr" >&2; fail "the table wrote to stderr"; }
grep -E '^(QWARN|QDEBUG|QINFO|QSYSTEM)' "$out/stdout" && fail "the engine spoke"
left=$(find "$home" -mindepth 1)
[ -z "$left" ] || fail "left behind in the home folder: $left"
echo "every hostile page held; nothing written, nothing said"
