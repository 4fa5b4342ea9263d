#!/bin/sh
# SPDX-License-Identifier: MIT
# Fuzzes the rules for SECONDS (default 60) with a clang build of its own in build/fuzz, whatever
# compiler the other builds use. The seeds in tests/fuzz/corpus are copied to a scratch folder and
# never written to. Exits non-zero when libFuzzer finds anything; the input is left in build/fuzz.
#   tests/fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
set -eu

seconds=${1:-60}
[ $# -gt 0 ] && shift

root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DFORCA_WINDOW=OFF -DBUILD_TESTING=ON -DFORCA_FUZZ=ON >/dev/null
cmake --build "$build" --target game_fuzzer

work="$build/corpus"
artifacts="$build/findings"
mkdir -p "$work" "$artifacts"
cp "$root"/tests/fuzz/corpus/* "$work"/

log="$build/fuzz.log"
status=0
"$build/tests/fuzz/game_fuzzer" "$work" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" -max_len=512 "$@" 2>"$log" || status=$?

tail -n 40 "$log"
echo "executions: $(grep -h 'stat::number_of_executed_units' "$log" | awk '{print $2}')"
if [ "$status" -ne 0 ]; then
    echo "game_fuzzer found a fault (exit $status); inputs in $artifacts, log in $log" >&2
    exit "$status"
fi
