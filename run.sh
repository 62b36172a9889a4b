#!/usr/bin/env bash
# Builds the console and the simulated processor, then starts the console.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target ztm4100 ztm-sim
exec ./build/ztm4100 "$@"
