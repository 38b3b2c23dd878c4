#!/usr/bin/env bash
# Measures the game in a Release build and prints each measurement beside its target:
#   1. 100,000 scripted games from a file, output to a file: time, peak memory, write calls;
#   2. the same run against a program that makes only the same 128-byte reads and writes;
#   3. the peak memory with a 1 GiB answer line, streamed through a pipe, and a short one.
# Run by hand from anywhere: bash bench/run.sh. Not part of the tests.
# Tools: hyperfine (falls back to bash's time), /usr/bin/time (package time), strace.
set -euo pipefail
export LC_ALL=C  # decimal points in awk and printf
cd "$(dirname "$0")/.."

build=${BENCH_BUILD_DIR:-build-bench}
games=${BENCH_GAMES:-100000}
runs=${BENCH_RUNS:-5}
data=$build/bench-data
program=$build/ishioki
baseline=$data/baseline

for tool in /usr/bin/time strace; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install time strace)" >&2; exit 1; }
done

echo "== building (Release, $build)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target ishioki >/dev/null
mkdir -p "$data"
"${CXX:-c++}" -std=c++20 -O2 -Wall -Wextra -o "$baseline" bench/baseline.cpp

# ---- The scripted games -------------------------------------------------------------------
# Legal four-move games and answers other than "y" in turn; the very last answer is "y".
input=$data/games.txt
awk -v games="$games" 'BEGIN {
  split("23 45 11 58|11 13 15 17|51 53 55 57|22 24 26 28|18 36 41 54", play, "|")
  split("n||Y|yes| y", answer, "|")
  for (g = 0; g < games; g++) {
    n = split(play[g % 5 + 1], moves, " ")
    for (m = 1; m <= n; m++) print moves[m]
    print (g == games - 1) ? "y" : answer[g % 5 + 1]
  }
}' >"$input"

# The peak memory moves by a few dozen pages from run to run, with the addresses the
# libraries are loaded at (address randomisation is switched off where setarch allows) and
# with the system reclaiming library pages under load. An answer held in memory would add
# its whole length, so "the same" means within 256 KB.
no_aslr=(setarch "$(uname -m)" -R)
"${no_aslr[@]}" true 2>/dev/null || no_aslr=()
same_kb=256
peak_kb() {  # <input> <output> <command...>: runs it, prints its peak memory in KB
  local from=$1 to=$2
  shift 2
  /usr/bin/time -f %M -o "$data/rss.txt" "${no_aslr[@]}" "$@" <"$from" >"$to"
  tail -n 1 "$data/rss.txt"
}

output=$data/games-out.txt
rss_kb=$(peak_kb "$input" "$output" "$program")
out_bytes=$(stat -c %s "$output")
in_bytes=$(stat -c %s "$input")

# The number of calls of one system call in a summary of strace -c.
count_calls() {  # <summary file> <syscall>
  awk -v name="$2" '$NF == name { print $4 }' "$1"
}
# Only the calls on the input and output files count (-P), not the loader's reads of the
# libraries. The baseline makes one call per block by construction and is not traced.
strace -c -e trace=read,write -P "$(realpath "$input")" -P "$(realpath "$output")" \
  -o "$data/strace.txt" "$program" <"$input" >"$output"
program_writes=$(count_calls "$data/strace.txt" write)
program_reads=$(count_calls "$data/strace.txt" read)
output_blocks=$(((out_bytes + 127) / 128))
input_blocks=$(((in_bytes + 127) / 128))

# ---- Timing -------------------------------------------------------------------------------
program_cmd="$program < $input > $output"
baseline_cmd="$baseline $out_bytes < $input > $data/baseline-out.txt"

mean_seconds_of() {  # <csv> <row>: the mean of one command in hyperfine's CSV
  awk -F, -v row="$2" 'NR == row + 1 { print $2 }' "$1"
}
if command -v hyperfine >/dev/null; then
  hyperfine --style basic --warmup 1 --runs "$runs" --export-csv "$data/times.csv" \
    -n game "$program_cmd" -n baseline "$baseline_cmd" >&2
  program_s=$(mean_seconds_of "$data/times.csv" 1)
  baseline_s=$(mean_seconds_of "$data/times.csv" 2)
else
  mean_of_runs() {  # <command>: the mean wall time of $runs runs after one warm-up
    local total=0 t
    TIMEFORMAT=%R
    bash -c "$1"
    for ((i = 0; i < runs; i++)); do
      t=$({ time bash -c "$1"; } 2>&1)
      total=$(awk -v a="$total" -v b="$t" 'BEGIN { print a + b }')
    done
    awk -v a="$total" -v n="$runs" 'BEGIN { print a / n }'
  }
  program_s=$(mean_of_runs "$program_cmd")
  baseline_s=$(mean_of_runs "$baseline_cmd")
fi

# ---- The peak memory with a 1 GiB answer line ---------------------------------------------
# The long line goes through a pipe from a generator, never to the disk; both runs play two
# games and write to a file.
one_game() { printf '23\n45\n11\n58\n'; }
peak_with_answer() {  # <generator of the first answer>
  { one_game; $1; printf '\n'; one_game; printf 'y\n'; } |
    peak_kb /dev/stdin "$data/answer-out.txt" "$program"
}
short_answer() { printf n; }
gib_answer() { head -c 1073741824 /dev/zero | tr '\0' n; }
short_kb=$(peak_with_answer short_answer)
long_kb=$(peak_with_answer gib_answer)

# ---- Report -------------------------------------------------------------------------------
verdict() {  # <condition as an awk expression>
  awk "BEGIN { print ($1) ? \"PASS\" : \"over\" }"
}
ratio=$(awk -v p="$program_s" -v b="$baseline_s" 'BEGIN { printf "%.2f", p / b }')

echo
echo "== $games games: $in_bytes bytes in, $out_bytes bytes out"
printf '%-34s %.3f s\n' "time, game" "$program_s"
printf '%-34s %.3f s\n' "time, baseline (same reads/writes)" "$baseline_s"
printf '%-34s %-12s target <= 1.5   %s\n' "ratio game / baseline" "$ratio" \
  "$(verdict "$ratio <= 1.5")"
printf '%-34s %-12s target < 4096   %s\n' "peak memory (KB)" "$rss_kb" \
  "$(verdict "$rss_kb < 4096")"
printf '%-34s %-12s output in blocks of 128: %s\n' "write calls" "$program_writes" \
  "$output_blocks"
printf '%-34s %-12s input in blocks of 128:  %s\n' "read calls" "$program_reads" \
  "$input_blocks"
echo
echo "== peak memory by answer line (KB)"
printf '%-34s %s\n' "short answer" "$short_kb"
printf '%-34s %-12s target: same, < 4096   %s\n' "1 GiB answer, through a pipe" "$long_kb" \
  "$(verdict "$long_kb < 4096 && $long_kb - $short_kb <= $same_kb && $short_kb - $long_kb <= $same_kb")"
