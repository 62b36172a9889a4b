#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and fuzzes each one for a
# bounded time, all at once, each from a copy of its seed corpus
# (tests/fuzz/corpus/<target>). Fails when any target finds a crash; the
# crashing input is left in build-fuzz/fuzz-run/<target>/.
# Usage: tests/fuzz/run.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZTM_FUZZ=ON >/dev/null
targets=()
for dir in tests/fuzz/corpus/*/; do
  targets+=("$(basename "$dir")")
done
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
# The profile targets write files: a memory file system is faster.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

pids=()
for t in "${targets[@]}"; do
  work="build-fuzz/fuzz-run/$t"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp tests/fuzz/corpus/"$t"/* "$work/corpus/"
  build-fuzz/tests/fuzz/"$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" >"$work/log.txt" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  log="build-fuzz/fuzz-run/$t/log.txt"
  if wait "${pids[$i]}"; then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')"
    rate="$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$')"
    cov="$(grep -o 'DONE *cov: [0-9]* ft: [0-9]*' "$log" | tail -1 | sed 's/DONE *//')"
    echo "$t: ok, $runs runs, $rate exec/s, $cov"
  else
    echo "$t: FAILED, see build-fuzz/fuzz-run/$t/log.txt"
    failed=1
  fi
done
exit "$failed"
