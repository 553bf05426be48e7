#!/usr/bin/env bash
# Installs what Tavisu needs, builds everything and runs every test: once in a normal build and once with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build run test bench
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
# The Debian package, unpacked read-only and run as an ordinary user.
tools/package-test.sh build
# Her tray icon through a desktop panel's status-notifier host.
tools/tray-test.sh build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAVISU_SANITIZE=ON -DTAVISU_BENCH=OFF -DTAVISU_VOICES=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# A short pass of every fuzz target (clang, libFuzzer); fuzz/run.sh with a longer time for a real search.
fuzz/run.sh --fresh 5
