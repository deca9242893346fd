#!/usr/bin/env bash
# The whole-program benchmark. For control programs of about 1, 10 and 100
# MB (bench/generate_program, seed 1) it measures, side by side in one run:
#   a  trajecta2's whole conversion, the dialogue answered from standard
#      input and the keys pressed on a pseudo-terminal of its own;
#   b  the floor: cat of the control program to /dev/null and of a file of
#      the drawing script's size to the output file;
#   c  bench/reference_convert, the same records the C library way;
#   d  trajecta -f dxf, the DXF drawing of the same program, colours by
#      tool, against its own floor e: cat of the control program to
#      /dev/null and of a file of the DXF's size to the output file. Both
#      write a new file: the one of the run before is removed first, out
#      of the timing, since freeing 450 MB that the system may still be
#      writing out is no part of either.
# Every time is the best of RUNS runs (default 5), the three taken in turn,
# so that a busy moment of the machine spoils one run, not one column. It
# prints a/b, c/a, d/e and the peak resident memory of a and d as
# /usr/bin/time -v gives it,
# and checks that c's script differs from a's only where printf rounds a
# half otherwise.
#
#   bench/run_benchmark.sh            (SIZES="1 10 100" RUNS=5 WORK=dir)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sizes=${SIZES:-"1 10 100"}
runs=${RUNS:-5}
work=${WORK:-$root/build/bench-work}

if [[ ! -x /usr/bin/time ]]; then
  echo "run_benchmark: /usr/bin/time is missing (apt-get install -y time)" >&2
  exit 1
fi

cmake --preset release >/dev/null
cmake --build --preset release --target trajecta2 trajecta generate_program reference_convert operator_run \
  >/dev/null
build=$root/build/release
mkdir -p "$work"
cd "$work"

# Nanoseconds of the monotonic clock.
now() { date +%s%N; }

# Runs "$@" and prints its wall time in milliseconds, to 0.1 ms.
timed() {
  local t0 t1
  t0=$(now)
  "$@"
  t1=$(now)
  echo $(((t1 - t0) / 100000)) | sed 's/.$/.&/'
}

# The smaller of two times.
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }

# In the C locale, where the console texts go out as they are.
run_a() {
  LC_ALL=C "$build/bench/operator_run" "$1.answers" $'Y\r' \
    /usr/bin/time -v -o "$1.time" "$build/apps/trajecta2" >/dev/null
}
run_b() {
  cat "$1.up" >/dev/null
  cat "$1.copy" >"$1.floor"
}
run_c() { "$build/bench/reference_convert" "$1.up" "$1.ref" >/dev/null; }
run_d() {
  LC_ALL=C /usr/bin/time -v -o "$1.dtime" "$build/apps/trajecta" -q -c -f dxf -o "$1.dxf" "$1.up"
}
run_e() {
  cat "$1.up" >/dev/null
  cat "$1.dcopy" >"$1.dfloor"
}

rm -f ./*.check
printf '%-10s %9s %10s %9s %9s %9s %7s %7s %11s   %8s %9s %9s %7s %11s\n' \
  program blocks "script MB" "a ms" "b ms" "c ms" a/b c/a "a peak KiB" "DXF MB" "d ms" "e ms" d/e "d peak KiB"
for mb in $sizes; do
  name=p$mb
  if [[ ! -f $name.up ]]; then
    "$build/bench/generate_program" $((mb * 1000000)) 1 "$name.up"
  fi
  printf '%s\n0\n0\n0\n' "$name.up" >"$name.answers"
  run_a "$name"  # the script, the DXF, and every file in the page cache
  run_d "$name"
  cp "$name.lsp" "$name.copy"
  cp "$name.dxf" "$name.dcopy"
  best_a="" best_b="" best_c="" best_d="" best_e=""
  for ((i = 0; i < runs; i++)); do
    best_a=$(least "$(timed run_a "$name")" "$best_a")
    best_b=$(least "$(timed run_b "$name")" "$best_b")
    best_c=$(least "$(timed run_c "$name")" "$best_c")
    rm -f "$name.dxf"
    best_d=$(least "$(timed run_d "$name")" "$best_d")
    rm -f "$name.dfloor"
    best_e=$(least "$(timed run_e "$name")" "$best_e")
  done
  peak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$name.time")
  dpeak=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$name.dtime")
  dxf_mb=$(awk -v s="$(stat -c %s "$name.dxf")" 'BEGIN { printf "%.1f", s / 1e6 }')
  blocks=$(grep -c '' "$name.up")
  script_mb=$(awk -v s="$(stat -c %s "$name.lsp")" 'BEGIN { printf "%.1f", s / 1e6 }')
  printf '%-10s %9s %10s %9s %9s %9s %7.2f %7.2f %11s   %8s %9s %9s %7.2f %11s\n' "$name.up" "$blocks" \
    "$script_mb" "$best_a" "$best_b" "$best_c" "$(awk -v a="$best_a" -v b="$best_b" 'BEGIN { print a / b }')" \
    "$(awk -v a="$best_a" -v c="$best_c" 'BEGIN { print c / a }')" "$peak" \
    "$dxf_mb" "$best_d" "$best_e" "$(awk -v d="$best_d" -v e="$best_e" 'BEGIN { print d / e }')" "$dpeak"
  # c draws what a draws: the scripts may differ only in coordinates that
  # printf rounds from a half the other way, by one unit of the last decimal.
  paste "$name.lsp" "$name.ref" | awk -F '\t' -v name="$name.up" '
    function numbers(s, list,   k) {
      k = 0
      while (match(s, /-?[0-9]+\.[0-9]+/)) {
        list[++k] = substr(s, RSTART, RLENGTH)
        s = substr(s, RSTART + RLENGTH)
      }
      return k
    }
    function shape(s) { gsub(/-?[0-9]+\.[0-9]+/, "#", s); return s }
    function halfApart(x, y,   k, n, m, unit, d) {
      if (shape(x) != shape(y)) return 0
      n = numbers(x, xs); m = numbers(y, ys)
      for (k = 1; k <= n; k++) {
        if (xs[k] == ys[k]) continue
        unit = 10 ^ -(length(xs[k]) - index(xs[k], "."))
        d = xs[k] - ys[k]; if (d < 0) d = -d
        if (d > unit * 1.001) return 0
      }
      return 1
    }
    $1 != $2 { lines++; if (!halfApart($1, $2)) other++ }
    END {
      printf "         %s: the reference script differs in %d lines, ", name, lines
      if (other) printf "%d of them NOT by the rounding of a half\n", other
      else printf "each by one unit of a last decimal (printf rounds halves to even)\n"
      exit other ? 1 : 0
    }' >"$name.check" || { cat "$name.check"; exit 1; }
  rm -f "$name.floor" "$name.ref" "$name.dfloor" "$name.dcopy"
done
cat ./*.check
echo
echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
