#!/usr/bin/env bash
# Runs every fuzz target in BIN_DIR for SECONDS: its checked-in corpus (tests/fuzz/corpus/NAME)
# is replayed first, then new inputs are tried; new finds go to BIN_DIR/work/NAME, faults to
# BIN_DIR/crashes. Prints the executions per target; fails at the first fault.
set -euo pipefail
bin=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$bin/crashes"
for exe in "$bin"/fuzz_*; do
  name=${exe##*/fuzz_}
  corpus=$root/tests/fuzz/corpus/$name
  work=$bin/work/$name
  log=$bin/$name.log
  mkdir -p "$corpus" "$work"
  if ! "$exe" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$bin/crashes/$name-" \
      "$work" "$corpus" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $name found a fault; the input is in $bin/crashes/" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $name ${runs:-?} executions in ${seconds}s, corpus $(ls "$corpus" | wc -l) + $(ls "$work" | wc -l) new"
done
