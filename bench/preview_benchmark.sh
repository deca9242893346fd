#!/usr/bin/env bash
# The preview page of large programs. For control programs of about 1 and 10
# MB (bench/generate_program, seed 1) it writes the drawing script and the
# page (trajecta -c -f lsp,html) and prints the page's size against the
# script's, trajecta's time and peak memory, and how long headless chromium
# takes to load the page and take a screenshot of it (1280 by 900), the best
# and the worst of RUNS runs (default 3), each with a profile of its own.
# It measures; it judges nothing.
#
#   bench/preview_benchmark.sh        (SIZES="1 10" RUNS=3 WORK=dir)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
sizes=${SIZES:-"1 10"}
runs=${RUNS:-3}
work=${WORK:-$root/build/preview-work}

for tool in /usr/bin/time chromium; do
  if ! command -v "$tool" >/dev/null; then
    echo "preview_benchmark: $tool is missing (apt-get install -y time chromium)" >&2
    exit 1
  fi
done

cmake --preset release >/dev/null
cmake --build --preset release --target trajecta generate_program >/dev/null
build=$root/build/release
mkdir -p "$work"
cd "$work"

now() { date +%s%N; }
flags=(--headless --disable-gpu --disable-background-networking --disable-component-update --no-first-run
       --disable-sync --hide-scrollbars --window-size=1280,900)
if [[ $(id -u) == 0 ]]; then flags+=(--no-sandbox); fi

printf '%-8s %9s %12s %12s %6s %10s %10s %12s %12s\n' program blocks script page ratio trajecta peak \
  'load best' 'load worst'
for size in $sizes; do
  p=p$size
  [[ -f $p.up ]] || "$build/bench/generate_program" $((size * 1000000)) 1 $p.up
  /usr/bin/time -f '%e %M' -o $p.time "$build/apps/trajecta" -c -f lsp,html $p.up >$p.summary
  read -r seconds peak <$p.time
  blocks=$(sed -n '1s/.*: \([0-9]*\)$/\1/p' $p.summary)
  script=$(stat -c %s $p.lsp)
  page=$(stat -c %s $p.html)
  best='' worst=''
  for ((run = 0; run < runs; ++run)); do
    rm -rf profile
    t0=$(now)
    chromium "${flags[@]}" --user-data-dir="$work/profile" --screenshot="$work/$p.png" "file://$work/$p.html" \
      >/dev/null 2>&1
    ms=$((($(now) - t0) / 1000000))
    [[ -z $best || $ms -lt $best ]] && best=$ms
    [[ -z $worst || $ms -gt $worst ]] && worst=$ms
  done
  printf '%-8s %9s %12s %12s %6s %9ss %7s KiB %10s ms %10s ms\n' "$size MB" "$blocks" "$script" "$page" \
    "$(awk -v a="$page" -v b="$script" 'BEGIN { printf "%.2f", a / b }')" "$seconds" "$peak" "$best" "$worst"
done
