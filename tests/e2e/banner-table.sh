#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the table of hostile advertising pages under a private X server, in a fresh home that must
# stay empty, and fails on anything the banner says on the way. Players run the game as
# themselves with the engine's sandbox on; run as root, the table drops to nobody to do the same.
# A private session bus stands for the desktop's, which the engine talks to when a page plays sound.
# Usage: banner-table.sh TEST_PROGRAM OUTPUT_DIR [as-root] [TEST_ARGS...]
#   as-root: stay root, with the engine's sandbox off (root is refused the banner otherwise)
set -euo pipefail
program=$1
out=$2
shift 2
mode=user
if [ "${1:-}" = as-root ]; then mode=root; shift; fi
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
step "an X server"
start_xvfb 2304x1024 # room for other games beside the table's window
fail_details() {
    xvfb_state
    if [ -s "${out:-}/stderr" ]; then
        echo "--- the table's standard error:"
        cat "$out/stderr"
    fi
}

mkdir -p "$out"
home=$(mktemp -d)
runtime=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$home" "$runtime"' EXIT
chmod 700 "$home" "$runtime"
# The program's stderr apart from the bus's, which may say it cannot raise its limits here.
: >"$out/stderr"
as=()
if [ "$mode" = root ]; then
    [ "$(id -u)" = 0 ] || { echo "SKIP: only root can run the game as root"; exit 77; }
    export QTWEBENGINE_DISABLE_SANDBOX=1
else
    unset QTWEBENGINE_DISABLE_SANDBOX
    # With the engine's sandbox on, LeakSanitizer's own tracer crashes now and then (signal 11,
    # in this run only, after every row has passed; at exit and in a check made at the table's
    # end alike). The root run checks the same rows for leaks.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    if [ "$(id -u)" = 0 ]; then
        chown nobody:nogroup "$home" "$runtime" "$out/stderr"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env)
        "${as[@]}" test -x "$program" ||
            fail "nobody cannot run $program: every folder above the build must be readable by all"
    fi
fi
step "the table, as $("${as[@]}" id -un)"
status=0
# The watch says why it ended a page, so that a page ended by mistake shows its cause.
"${as[@]}" env HOME="$home" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb DISPLAY="$DISPLAY" \
    QT_LOGGING_RULES=forca.banner.watch.info=true \
    ${QTWEBENGINE_DISABLE_SANDBOX:+QTWEBENGINE_DISABLE_SANDBOX=1} \
    ${QTEST_FUNCTION_TIMEOUT:+QTEST_FUNCTION_TIMEOUT="$QTEST_FUNCTION_TIMEOUT"} \
    ${ASAN_OPTIONS:+ASAN_OPTIONS="$ASAN_OPTIONS"} ${LSAN_OPTIONS:+LSAN_OPTIONS="$LSAN_OPTIONS"} \
    dbus-run-session -- sh -c 'exec "$@" 2>"$0"' "$out/stderr" timeout 900 "$program" "$@" \
    >"$out/stdout" 2>"$out/bus-stderr" || status=$?
cat "$out/stdout"
[ "$status" = 0 ] || fail "the table failed (status $status)"
# Other games of the table say why their watch ended a page on their standard error.
grep -qv '^forca\.banner\.watch: ' "$out/stderr" && fail "the table wrote to stderr"
grep -E '^(QWARN|QDEBUG|QINFO|QSYSTEM)' "$out/stdout" | grep -v ' forca\.banner\.watch: ' &&
    fail "the engine spoke"
left=$(find "$home" -mindepth 1)
[ -z "$left" ] || fail "left behind in the home folder: $left"
echo "every hostile page held as $(${as[@]+"${as[@]}"} id -un); nothing written, nothing said"
