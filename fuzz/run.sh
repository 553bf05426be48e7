#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a number of seconds on its corpus.
#   fuzz/run.sh [--fresh] [SECONDS] [TARGET...]     (default: 60 seconds, every target)
# Inputs the fuzzer finds go to BUILD/fuzz/corpus/<target>, where the next run goes on from them; with --fresh
# each target starts from its seeds alone and nothing is kept (the short pass of CI). Crashes go to
# BUILD/fuzz/artifacts/<target>/; the seeds in fuzz/corpus/ stay as they are. BUILD is build-fuzz in the source
# tree, or $TAVISU_FUZZ_BUILD.
set -euo pipefail
source_dir=$(realpath "$(dirname "$0")/..")
build=${TAVISU_FUZZ_BUILD:-$source_dir/build-fuzz}
corpora=$build/fuzz/corpus
if [ "${1:-}" = --fresh ]; then
    corpora=$(mktemp -d)
    trap 'rm -rf "$corpora"' EXIT
    shift
fi
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(profile cp932 path_parts service_settings day note marks lzh drop_path)

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVISU_FUZZ=ON -DTAVISU_TESTS=OFF -DTAVISU_BENCH=OFF -DTAVISU_VOICES=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# The scratch settings files live in memory when it can.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
# A smaller quarantine keeps the slow targets well under libFuzzer's memory limit over long runs.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=64 UBSAN_OPTIONS=print_stacktrace=1
failed=0
for target in "${targets[@]}"; do
    corpus=$corpora/$target
    artifacts=$build/fuzz/artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    log=$build/fuzz/$target.log
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts" "$corpus" "$source_dir/fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log")
        printf '%-18s %10s runs in %4s s, corpus %s inputs\n' "$target" "$runs" "${time:-$seconds}" \
            "$(find "$corpus" -type f | wc -l)"
    else
        failed=1
        echo "$target: FAILED, the input is in $artifacts; the end of $log:"
        tail -40 "$log"
    fi
done
exit $failed
