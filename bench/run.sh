#!/usr/bin/env bash
# Builds the benchmark and prints its table. Takes a few minutes: every
# transfer runs several times against a simulator paced at 9600 baud.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" --target ztm_bench
QT_QPA_PLATFORM=offscreen ./build-bench/bench/ztm_bench "$@"
