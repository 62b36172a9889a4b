#!/usr/bin/env bash
# A long run against the simulated processor (an hour unless told otherwise):
# prints memory and trace size each minute. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" --target ztm_soak
QT_QPA_PLATFORM=offscreen ./build-bench/bench/ztm_soak "${1:-60}"
