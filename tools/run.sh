#!/usr/bin/env bash
# Installs what building and running Tavisu need (no test or benchmark tools), builds her and starts her from the
# build's program directory.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVISU_TESTS=OFF -DTAVISU_BENCH=OFF
cmake --build build
exec build/program/tavisu
