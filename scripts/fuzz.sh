#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang 16 and runs each for a given time:
#   scripts/fuzz.sh [SECONDS] [script|store|content ...]
# The targets run side by side, SECONDS each (60 when not given). Each starts from its seed
# corpus in fuzz/corpus/<target> and grows a working corpus in build-fuzz/corpus/<target>;
# a finding is written to build-fuzz/findings/ and fails the run. At the end one line per
# target gives its executions and its corpus size.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
qv_ensure_packages $QV_FUZZ_PACKAGES

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script store content)
jobs=$(qv_jobs)

echo "== fuzz build (clang 16)"
CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON -DQV_BENCH=OFF >/dev/null
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build build-fuzz -j"$jobs" "${build_targets[@]}"

echo "== fuzzing ${targets[*]} for ${seconds} s each"
mkdir -p build-fuzz/findings
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
pids=()
for t in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$t
    mkdir -p "$corpus"
    # -close_fd_mask=2: the store's one-line reports of bad files would drown the fuzzer's own.
    build-fuzz/fuzz/fuzz_$t "$corpus" "fuzz/corpus/$t" -max_total_time="$seconds" -max_len=65536 \
        -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=2 \
        -artifact_prefix="build-fuzz/findings/$t-" >"build-fuzz/$t.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if ! wait "${pids[$i]}"; then
        failed=1
        echo "fuzz_$t: FINDING (see build-fuzz/$t.log and build-fuzz/findings/)"
        tail -n 30 "build-fuzz/$t.log"
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz_$t: $runs executions, corpus of $(ls build-fuzz/corpus/$t | wc -l) inputs (seeds: $(ls fuzz/corpus/$t | wc -l))"
done
exit $failed
