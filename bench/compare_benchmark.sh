#!/usr/bin/env bash
# The comparison's benchmark. For generated control programs of about 1,
# 10 and 100 MB (bench/generate_program, seed 1) it makes a newer version
# with the block in the middle changed (another X, Y and no Z) and
# measures, side by side in one run:
#   l  trajecta -q -o P.lsp P.up, the drawing script of the older version;
#   s  trajecta -q --compare P.up P.up, a version with itself;
#   m  trajecta -q --compare P.up P.mid.up, the middle block changed;
#   w  trajecta -q --compare P.up P.ten.up, ten blocks changed far apart;
# every time the best of RUNS runs (default 5), the four taken in turn. It
# prints m/l, the peak resident memory of each (/usr/bin/time -v), and
# checks that m says what changed: status 1, one difference, the paths
# parting at the middle block and shifted from it to the end.
#
#   bench/compare_benchmark.sh            (SIZES="1 10 100" RUNS=5 WORK=dir)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sizes=${SIZES:-"1 10 100"}
runs=${RUNS:-5}
work=${WORK:-$root/build/bench-work}

if [[ ! -x /usr/bin/time ]]; then
  echo "compare_benchmark: /usr/bin/time is missing (apt-get install -y time)" >&2
  exit 1
fi

cmake --preset release >/dev/null
cmake --build --preset release --target trajecta generate_program >/dev/null
build=$root/build/release
mkdir -p "$work"
cd "$work"

now() { date +%s%N; }
# Runs "$@" and prints its wall time in milliseconds, to 0.1 ms.
timed() {
  local t0 t1
  t0=$(now)
  "$@" || true
  t1=$(now)
  echo $(((t1 - t0) / 100000)) | sed 's/.$/.&/'
}
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a + 0 < b + 0) ? a : b }'; }
peak() { awk -F': ' '/Maximum resident set size/ { print $2 }' "$1"; }

run_l() { /usr/bin/time -v -o "$1.ltime" "$build/apps/trajecta" -q -o "$1.lsp" "$1.up"; }
run_s() { /usr/bin/time -v -o "$1.stime" "$build/apps/trajecta" -q --compare "$1.up" "$1.up"; }
run_m() { /usr/bin/time -v -o "$1.mtime" "$build/apps/trajecta" -q --compare "$1.up" "$1.mid.up"; }
run_w() { /usr/bin/time -v -o "$1.wtime" "$build/apps/trajecta" -q --compare "$1.up" "$1.ten.up"; }

printf '%-10s %9s %9s %9s %9s %9s %7s %11s %11s %11s %11s\n' \
  program blocks "l ms" "s ms" "m ms" "w ms" m/l "l peak KiB" "s peak KiB" "m peak KiB" "w peak KiB"
for mb in $sizes; do
  name=p$mb
  [[ -f $name.up ]] || "$build/bench/generate_program" $((mb * 1000000)) 1 "$name.up"
  blocks=$(grep -c '' "$name.up")
  middle=$((blocks / 2))
  awk -v at="$middle" 'NR == at { print "N999999 X12345 Y-678\r"; next } { print }' "$name.up" >"$name.mid.up"
  awk -v n="$blocks" 'NR % int(n / 10) == 7 { print "N999999 X12345 Y-678\r"; next } { print }' \
    "$name.up" >"$name.ten.up"
  # What the middle's change must be told as.
  said=$(LC_ALL=C.UTF-8 "$build/apps/trajecta" --compare "$name.up" "$name.mid.up") && status=0 || status=$?
  line="строка $middle, кадр N999999"
  if [[ $status != 1 ]] || ! grep -q "^  различий в кадрах: 1$" <<<"$said" ||
    ! grep -q "^  пути расходятся: $line$" <<<"$said" ||
    ! grep -q "^  от строки $middle, кадр N999999, до конца: сдвинут на " <<<"$said"; then
    echo "compare_benchmark: $name.mid.up is not told as one block changed in the middle:" >&2
    echo "$said" >&2
    exit 1
  fi
  best_l="" best_s="" best_m="" best_w=""
  for ((i = 0; i < runs; i++)); do
    best_l=$(least "$(timed run_l "$name")" "$best_l")
    best_s=$(least "$(timed run_s "$name")" "$best_s")
    best_m=$(least "$(timed run_m "$name")" "$best_m")
    best_w=$(least "$(timed run_w "$name")" "$best_w")
  done
  printf '%-10s %9s %9s %9s %9s %9s %7.2f %11s %11s %11s %11s\n' "$name.up" "$blocks" \
    "$best_l" "$best_s" "$best_m" "$best_w" "$(awk -v m="$best_m" -v l="$best_l" 'BEGIN { print m / l }')" \
    "$(peak "$name.ltime")" "$(peak "$name.stime")" "$(peak "$name.mtime")" "$(peak "$name.wtime")"
done
echo
echo "machine: $(nproc) cores, $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)"
