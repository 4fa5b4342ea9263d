#!/bin/sh
# SPDX-License-Identifier: MIT
# Fuzzes both targets for SECONDS (default 60) side by side, one a processor, with a clang build
# of its own in build/fuzz, whatever compiler the other builds use: the rules (game_fuzzer, from
# tests/fuzz/corpus) and the sound clip checker (wav_fuzzer, from the game's own clips). Every
# seed is replayed first as it stands. The seeds are copied to scratch folders and never written
# to. Exits non-zero when anything fails; the inputs found are left in build/fuzz/findings.
#   tests/fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
set -eu

seconds=${1:-60}
[ $# -gt 0 ] && shift

root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DFORCA_WINDOW=OFF -DBUILD_TESTING=ON -DFORCA_FUZZ=ON >/dev/null
cmake --build "$build" --target game_fuzzer wav_fuzzer

echo "== the seeds, replayed =="
ctest --test-dir "$build" -R '_fuzzer_seeds$' --output-on-failure

artifacts="$build/findings"
mkdir -p "$artifacts"
# fuzz NAME MAX_LEN SEEDS...: a run in the background, its log in build/fuzz/NAME.log
fuzz() {
    name=$1 max_len=$2
    shift 2
    work="$build/corpus-$name"
    rm -rf "$work"
    mkdir -p "$work"
    cp "$@" "$work"/
    "$build/tests/fuzz/$name" "$work" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" -max_len="$max_len" $extra \
        2>"$build/$name.log" &
}
extra="$*"
echo "== fuzzing both targets for $seconds s =="
fuzz game_fuzzer 512 "$root"/tests/fuzz/corpus/*
game=$!
fuzz wav_fuzzer 4096 "$root"/assets/sons/*.wav
wav=$!

status=0
for name in game_fuzzer wav_fuzzer; do
    [ "$name" = game_fuzzer ] && pid=$game || pid=$wav
    code=0
    wait "$pid" || code=$?
    echo "$name: $(grep -h 'stat::number_of_executed_units' "$build/$name.log" | awk '{print $2}') executions"
    if [ "$code" -ne 0 ]; then
        tail -n 40 "$build/$name.log"
        echo "$name found a fault (exit $code); inputs in $artifacts, log in $build/$name.log" >&2
        status=$code
    fi
done
exit "$status"
