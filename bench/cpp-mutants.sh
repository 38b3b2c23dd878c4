#!/usr/bin/env bash
# The C++ mutation run: each mutant of bench/cpp-mutants.txt (an operator swapped, a constant
# changed, a statement dropped, a condition negated, in the core's deciding code) applied
# alone to a copy of the sources, built, and run against the unit and end-to-end tests; a
# mutant is caught when a test fails. Prints each mutant's fate, then caught of total. Not
# part of the tests or of CI: it takes a while (about ten seconds a mutant, more for one
# that survives). Knobs: MUTANT_JOBS (ctest's parallel tests, default 3), MUTANT_DIR
# (default build-cpp-mutants), and a list of one's own as the first argument.
set -euo pipefail
cd "$(dirname "$0")/.."
list=$(realpath "${1:-bench/cpp-mutants.txt}")
work=$(realpath -m "${MUTANT_DIR:-build-cpp-mutants}")
jobs=${MUTANT_JOBS:-3}
source_copy=$work/source
build=$work/build

# A copy of the tracked files as they stand: the worktree itself is never changed, so a run
# that is stopped leaves nothing mutated behind.
rm -rf "$source_copy"
mkdir -p "$source_copy"
git ls-files -z | xargs -0 cp --parents -t "$source_copy"
cmake -S "$source_copy" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DISHIOKI_PAGE_TESTS=OFF > "$work/configure.log"

# The unit tests (their program at once, the quickest), then the tests of the program
# (labels e2e, e2e-not-wine, native-only) but the huge inputs, which take minutes and test
# the same readers as the unit tests; the first failure ends a run.
# A mutant that loops writing for ever meets the memory limit (2 GB of address space a
# process) or the time limit, and is caught by it. A program test that fails is run once
# more: the terminal tests wait for a real terminal's answers, and on a loaded machine one
# can miss by chance, which would count a mutant as caught that is not.
run_tests() {
  cmake --build "$build" -j "$jobs" > "$work/build.log" 2>&1 || return 2
  (
    ulimit -v 2000000
    timeout 120 "$build/tests/ishioki_unit_tests" --gtest_brief=1 --gtest_fail_fast \
      > "$work/test.log" 2>&1 &&
      ctest --test-dir "$build" -j "$jobs" --timeout 60 --stop-on-failure --repeat until-pass:2 \
        -L '^(e2e|e2e-not-wine|native-only)$' -E 'HugeInput' >> "$work/test.log" 2>&1
  ) || return 1
}

if ! run_tests; then
  echo "mutants: the unmutated sources do not pass (see $work/build.log, $work/test.log)" >&2
  exit 1
fi

# One mutant: the text in the file exactly once, replaced; ¶ stands for a line end.
apply() {
  python3 - "$source_copy/$1" "$2" "$3" <<'PY'
import sys
path, before, after = sys.argv[1], sys.argv[2].replace("¶", "\n"), sys.argv[3].replace("¶", "\n")
text = open(path, encoding="utf-8").read()
count = text.count(before)
if count != 1:
    sys.exit(f"found {count} times, not once")
open(path, "w", encoding="utf-8").write(text.replace(before, after))
PY
}

total=0 caught=0 equivalent=0 stale=0
survivors=()
while IFS= read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  # Tabs stood in for by a byte that is no blank, so that an empty field stays a field.
  IFS=$'\x1f' read -r file before after reason <<< "${line//$'\t'/$'\x1f'}"
  label="$file: ${before//¶/ }  ->  ${after//¶/ }"
  cp "$source_copy/$file" "$work/original"
  if ! why=$(apply "$file" "$before" "$after" 2>&1); then
    echo "STALE     $label ($why)"
    stale=$((stale + 1))
    continue
  fi
  status=0
  run_tests || status=$?
  cp "$work/original" "$source_copy/$file"
  if [ "$status" = 2 ]; then
    echo "NOT BUILT $label"
    stale=$((stale + 1))
    continue
  fi
  if [ "$status" = 1 ] && [ -n "$reason" ]; then
    # Marked as equivalent, yet a test failed: a test that fails by chance, or a wrong mark.
    echo "FLAKY?    $label (marked equivalent: $reason; see the log above)"
    tail -20 "$work/test.log"
    stale=$((stale + 1))
  elif [ "$status" = 1 ]; then
    echo "caught    $label"
    caught=$((caught + 1))
    total=$((total + 1))
  elif [ -n "$reason" ]; then
    echo "EQUIVALENT $label ($reason)"
    equivalent=$((equivalent + 1))
  else
    echo "SURVIVED  $label"
    survivors+=("$label")
    total=$((total + 1))
  fi
done < "$list"
# The sources as they were, built again, so that the build folder is ready for a next run.
cmake --build "$build" -j "$jobs" > "$work/build.log" 2>&1 || true

echo "mutants: $caught of $total caught ($((total > 0 ? caught * 1000 / total : 0)) per mille)," \
  "$equivalent equivalent, $stale stale, not built or flaky"
for survivor in "${survivors[@]}"; do echo "  survived: $survivor"; done
[ "$stale" = 0 ] && [ $((caught * 10)) -ge $((total * 9)) ]
