#!/usr/bin/env bash
# Runs a fuzz target briefly from its seed corpus, the same way each time.
# Usage: smoke.sh <fuzzer> <seed corpus> <work folder>
# New inputs go to <work folder>/corpus (emptied first), crashes to <work folder>.
set -euo pipefail
fuzzer="$1" seeds="$2" work="$3"
# The profile targets write files: a memory file system is faster.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
rm -rf "$work/corpus"
mkdir -p "$work/corpus"
exec "$fuzzer" -seed=1 -runs=3000 -max_total_time=5 -timeout=10 -artifact_prefix="$work/" "$work/corpus" "$seeds"
