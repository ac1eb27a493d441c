#!/usr/bin/env bash
# Runs every fuzz target in BIN_DIR for SECONDS: its checked-in corpus (tests/fuzz/corpus/NAME)
# is replayed first, then new inputs are tried; new finds go to BIN_DIR/work/NAME, faults to
# BIN_DIR/crashes. As many targets run at once as there are cores, each on one. Prints the
# executions per target; fails if any target found a fault.
set -euo pipefail
bin=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$bin/crashes"

run_one() {
  local exe=$1 name corpus work log runs
  name=${exe##*/fuzz_}
  corpus=$root/tests/fuzz/corpus/$name
  work=$bin/work/$name
  log=$bin/$name.log
  mkdir -p "$corpus" "$work"
  if ! "$exe" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$bin/crashes/$name-" \
      "$work" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $name found a fault; the input is in $bin/crashes/" >&2
    return 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $name ${runs:-?} executions in ${seconds}s, corpus $(ls "$corpus" | wc -l) + $(ls "$work" | wc -l) new"
}
export -f run_one
export bin seconds root

printf '%s\0' "$bin"/fuzz_* | xargs -0 -n 1 -P "$(nproc)" bash -c 'run_one "$1"' _
