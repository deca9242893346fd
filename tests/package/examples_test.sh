#!/usr/bin/env bash
# The example programs converted by trajecta with the options their README
# gives (every "    trajecta ..." line of it, run as written in a scratch
# copy of the examples), and their summaries against what the README says
# they are: their figures, and the reader's notes on the slips.
#   examples_test.sh TRAJECTA EXAMPLES_DIR
set -u
trajecta=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$examples" "$work/examples"
cd "$work/examples" || exit 1
export LC_ALL=C.UTF-8

failed=0
ran=0
while IFS= read -r command; do
  read -r -a words <<<"${command#    trajecta }"
  program=${words[-1]}
  "$trajecta" "${words[@]}" >"$program.out" 2>"$program.err"
  status=$?
  ran=$((ran + 1))
  if [ $status -ne 0 ] || [ -s "$program.err" ]; then
    echo "$command: status $status"; cat "$program.err"; failed=1; continue
  fi
  formats=lsp
  for ((i = 0; i < ${#words[@]}; i++)); do [ "${words[i]}" = -f ] && formats=${words[i + 1]}; done
  for format in ${formats//,/ }; do
    grep -qx "  записан файл ${program%.*}.$format" "$program.out" && [ -s "${program%.*}.$format" ] ||
      { echo "$command: no ${program%.*}.$format"; failed=1; }
  done
  if grep -q "не начерчен" "$program.out"; then
    echo "$command: blocks not drawn"; cat "$program.out"; failed=1
  fi
done < <(grep '^    trajecta ' README.md)
[ $ran -eq 3 ] || { echo "the README gives $ran commands, not one for each of the 3 programs"; failed=1; }

# What each program is, as its summary tells it.
expect() {
  grep -qxF -- "$2" "$1.out" || { echo "$1: no line '$2' in"; cat "$1.out"; failed=1; }
}
# The contour by one tool, four quarter arcs at the corners; the holes by the other.
expect PLATE.UP "  слой t1_1: линий 9, дуг 4, длина пути 496.86 мм"
expect PLATE.UP "  слой t2_1: линий 14, дуг 0, длина пути 450.32 мм"
expect PLATE.UP "  габариты: X от -20.00 до 125.00, Y от -5.00 до 85.00, Z от -6.00 до 10.00"
# A pocket of 60 by 40 mm by a 10 mm cutter, 6 mm deep, from 2 mm above.
expect POCKET.UP "  слой t3_1: линий 76, дуг 0, длина пути 1832.50 мм"
expect POCKET.UP "  габариты: X от 0.00 до 55.00, Y от 0.00 до 35.00, Z от -6.00 до 2.00"

# The canonical programs get no note; the slips get a note on each block
# their README names, and on no other.
for program in PLATE.UP POCKET.UP; do
  if grep -q "^  замечание: " "$program.out"; then echo "$program: notes"; cat "$program.out"; failed=1; fi
done
noted=$(sed -n 's/^  замечание: строка [0-9]*, кадр \(N[0-9]*\): .*/\1/p' SLIPS.UP.out | sort -u | tr '\n' ' ')
named=$(sed -n 's/^| \(N[0-9]*\) |.*/\1/p' README.md | sort -u | tr '\n' ' ')
[ -n "$named" ] && [ "$noted" = "$named" ] ||
  { echo "SLIPS.UP: notes on blocks '$noted', the README names '$named'"; cat SLIPS.UP.out; failed=1; }
exit $failed
