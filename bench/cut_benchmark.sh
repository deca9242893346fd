#!/usr/bin/env bash
# The cut's benchmark. For the generated programs of about 1 and 10 MB
# (bench/generate_program, seed 1) it measures, side by side in one run
# and on one processor (taskset: trajecta then starts no thread):
#   a  trajecta -f lsp, the conversion to the drawing script;
#   b  trajecta -t 10 -f lsp, the same with the cut of a 10 mm end mill at
#      the default grid (the longer side in 1,000 cells) and its summary;
#   c  trajecta -t 10 -f stl, the cut and its STL;
# each the best of RUNS runs (default 5), taken in turn, and prints b/a,
# (b - a)/a (the cut alone against the conversion) and c/a. For the 100 MB
# program it gives b's peak resident memory beside a's, as /usr/bin/time
# -v has it: the grid and the records' batches, not the program.
#
#   bench/cut_benchmark.sh            (SIZES="1 10" PEAK=100 RUNS=5 CPU=0 WORK=dir)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sizes=${SIZES:-"1 10"}
peak=${PEAK-100}
runs=${RUNS:-5}
cpu=${CPU:-0}
work=${WORK:-$root/build/bench-work}

for tool in /usr/bin/time taskset; do
  command -v "$tool" >/dev/null || { echo "cut_benchmark: $tool is missing" >&2; exit 1; }
done

cmake --preset release >/dev/null
cmake --build --preset release --target trajecta generate_program >/dev/null
build=$root/build/release
mkdir -p "$work"
cd "$work"

now() { date +%s%N; }
timed() {
  local t0 t1
  t0=$(now)
  "$@"
  t1=$(now)
  echo $(((t1 - t0) / 100000)) | sed 's/.$/.&/'
}
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }
program() {
  [[ -f p$1.up ]] || "$build/bench/generate_program" $(($1 * 1000000)) 1 "p$1.up" >/dev/null
}
one() { LC_ALL=C taskset -c "$cpu" "$build/apps/trajecta" -q "$@"; }
run_a() { one -f lsp -o "$1.lsp" "$1.up"; }
run_b() { one -t 10 -f lsp -o "$1.cut.lsp" "$1.up"; }
run_c() { one -t 10 -f stl -o "$1.stl" "$1.up"; }

printf '%-8s %8s %9s %9s %9s %7s %9s %7s\n' program MB "a ms" "b ms" "c ms" b/a "(b-a)/a" c/a
for mb in $sizes; do
  program "$mb"
  name=p$mb
  run_a "$name"; run_b "$name"; run_c "$name"  # every file in the page cache
  best_a="" best_b="" best_c=""
  for ((i = 0; i < runs; i++)); do
    best_a=$(least "$(timed run_a "$name")" "$best_a")
    best_b=$(least "$(timed run_b "$name")" "$best_b")
    best_c=$(least "$(timed run_c "$name")" "$best_c")
  done
  size=$(awk -v s="$(stat -c %s "$name.up")" 'BEGIN { printf "%.1f", s / 1e6 }')
  printf '%-8s %8s %9s %9s %9s %7.2f %9.2f %7.2f\n' "$name.up" "$size" "$best_a" "$best_b" "$best_c" \
    "$(awk -v a="$best_a" -v b="$best_b" 'BEGIN { print b / a }')" \
    "$(awk -v a="$best_a" -v b="$best_b" 'BEGIN { print (b - a) / a }')" \
    "$(awk -v a="$best_a" -v c="$best_c" 'BEGIN { print c / a }')"
done
if [[ -n $peak ]]; then
  program "$peak"
  name=p$peak
  LC_ALL=C /usr/bin/time -v -o "$name.atime" taskset -c "$cpu" "$build/apps/trajecta" -q -f lsp -o "$name.lsp" "$name.up"
  LC_ALL=C /usr/bin/time -v -o "$name.btime" taskset -c "$cpu" "$build/apps/trajecta" -q -t 10 -f lsp \
    -o "$name.cut.lsp" "$name.up"
  echo "$name.up: peak resident memory, conversion $(awk -F': ' '/Maximum resident/ { print $2 }' "$name.atime") KiB," \
    "with the cut $(awk -F': ' '/Maximum resident/ { print $2 }' "$name.btime") KiB"
fi
echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo); one processor (taskset -c $cpu)"
