#!/usr/bin/env bash
# Fuzzes the whole dialogue for FUZZ_SECONDS (default 60) with libFuzzer, ASan and UBSan
# (build-fuzz/). A crash, a sanitizer finding, a violated property or an input that runs for
# more than 10 seconds fails the run, and libFuzzer leaves that input in build-fuzz/run/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

cmake --workflow --preset fuzz

# The committed seeds are only read; what the run finds goes to a scratch corpus.
run=build-fuzz/run
rm -rf "$run"
mkdir -p "$run/corpus"
status=0
(cd "$run" && ../tests/fuzz/dialogue_fuzzer -max_total_time="$seconds" -timeout=10 \
  -print_final_stats=1 corpus ../../tests/fuzz/corpus > log 2>&1) || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$run/log"
  echo "fuzz: FAILED after a finding (exit $status); the input is in $run/"
  exit 1
fi
grep -E '^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units' "$run/log"
echo "fuzz: ${seconds} s without a finding"
