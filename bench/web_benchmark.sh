#!/usr/bin/env bash
# The engine's module against the native program. For the control
# programs of about 1 and 10 MB (bench/generate_program, seed 1) it
# measures, taken in turn so that a busy moment spoils one run, not one
# column:
#   n  trajecta -f lsp on one thread: pinned to one processor (taskset),
#      where it starts no thread of its own, the file read and written,
#      its summary (and so the reader's notes) made as convert() makes it;
#   w  convert() to lsp in node (bench/web_convert.mjs): a fresh instance,
#      the program copied in, converted, the script copied out, the
#      drawing's tables (elements and blocks) left out, as trajecta's;
#   t  the same with the tables, as the studio page converts.
# Every time is the best of RUNS runs (default 5), and then their median,
# which a lucky run of n moves less on a shared machine. It prints w/n and
# t/n of both, and the size of the module and of trajecta.js.
#
#   bench/web_benchmark.sh            (SIZES="1 10" RUNS=5 WORK=dir CPU=2)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sizes=${SIZES:-"1 10"}
runs=${RUNS:-5}
work=${WORK:-$root/build/bench-work}
cpu=${CPU:-2}

cmake --preset release >/dev/null
cmake --build --preset release --target trajecta generate_program >/dev/null
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target trajecta_web >/dev/null
build=$root/build/release
module=$root/build/wasm/web/trajecta.js
mkdir -p "$work"
cd "$work"

now() { date +%s%N; }
# Runs "$@", its output to /dev/null, and prints its wall time in ms.
timed() {
  local t0 t1
  t0=$(now)
  "$@" >/dev/null
  t1=$(now)
  echo $(((t1 - t0) / 100000)) | sed 's/.$/.&/'
}
least() { printf '%s\n' "$@" | sort -g | head -n 1; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

printf '%-13s %10s %10s %10s %7s %7s\n' size n_ms w_ms t_ms w/n t/n
for mb in $sizes; do
  name=web-$mb
  [ -f "$name.up" ] || "$build/bench/generate_program" $((mb * 1000000)) 1 "$name.up"
  n=() w=() t=()
  for ((run = 0; run < runs; ++run)); do
    rm -f "$name.lsp"
    n+=("$(timed taskset -c "$cpu" "$build/apps/trajecta" -f lsp -o "$name.lsp" "$name.up")")
    w+=("$(node "$root/bench/web_convert.mjs" "$module" "$name.up" no-drawing)")
    t+=("$(node "$root/bench/web_convert.mjs" "$module" "$name.up")")
  done
  for how in least median; do
    bn=$($how "${n[@]}") bw=$($how "${w[@]}") bt=$($how "${t[@]}")
    printf '%-13s %10s %10s %10s %7s %7s\n' "${mb}MB $([ $how = least ] && echo best || echo median)" \
      "$bn" "$bw" "$bt" "$(ratio "$bw" "$bn")" "$(ratio "$bt" "$bn")"
  done
done
printf 'module %d bytes, trajecta.js %d bytes\n' "$(stat -c %s "$root/build/wasm/web/trajecta_module.wasm")" \
  "$(stat -c %s "$module")"
