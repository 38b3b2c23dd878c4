#!/usr/bin/env bash
# End-to-end transcripts of the real program (build/ishioki, standard input from a file)
# under valgrind's memcheck: no memory error and no leak, and the same output and exit status
# as without valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/ishioki
if [ ! -x "$program" ]; then
  cmake --preset default
  cmake --build --preset default
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# check NAME EXIT_STATUS INPUT
check() {
  printf '%b' "$3" > "$scratch/in"
  local plain=0 checked=0
  "$program" < "$scratch/in" > "$scratch/plain" 2>&1 || plain=$?
  valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --track-origins=yes \
    "$program" < "$scratch/in" > "$scratch/out" 2> "$scratch/err" || checked=$?
  if [ "$checked" -ne "$2" ] || [ "$plain" -ne "$2" ] || [ -s "$scratch/err" ] ||
     ! cmp -s "$scratch/out" "$scratch/plain"; then
    echo "valgrind: $1: FAILED (exit $checked under valgrind, $plain without; wanted $2)"
    cat "$scratch/err"
    exit 1
  fi
  echo "valgrind: $1: clean"
}

check "two games with refusals, then y" 0 '25\n25\n0x24\n36\n12\n58\nn\r\n11\r\n13\r\n31\r\n33\r\ny\r\n'
check "a report after a token that is no number" 1 '25\n36\nabc\n'
check "end of input at a move prompt" 1 '25\n36\n'
