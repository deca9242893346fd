#!/usr/bin/env bash
# check_includes.sh on small trees, each with one fault or none: it must
# pass the sound tree and name the fault of each other.
#
# Usage: check_includes_test.sh CHECK_INCLUDES
set -uo pipefail
check=${1:?usage: check_includes_test.sh CHECK_INCLUDES}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# case NAME EXPECTED_STATUS EXPECTED_TEXT FILE=INCLUDE...: a tree of the
# files, each including the one named, then the check run on it.
case_() {
  local name=$1 status=$2 text=$3
  shift 3
  local tree=$work/$name
  mkdir -p "$tree"
  for arrow in "$@"; do
    local file=${arrow%%=*} include=${arrow#*=}
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include "%s"\n#include <vector>\n' "$include" >>"$tree/$file"
  done
  local out got
  out=$("$check" "$tree" 2>&1)
  got=$?
  if [[ $got != "$status" || $out != *"$text"* ]]; then
    echo "FAILED $name: status $got, wanted $status and \"$text\"; said:"
    echo "$out"
    failed=1
  else
    echo "ok     $name"
  fi
}

case_ sound 0 "every include goes down" \
  apps/trajecta/main.cc=convert/conversion.h convert/conversion.cc=html/html_writer.h \
  html/html_writer.h=drawing/views.h drawing/views.h=engine/records.h engine/records.cc=numbers/number_format.h \
  numbers/number_format.cc=platform/decimal.h web/entry.cc=convert/summary.h lsp/script_writer.h=lsp/x.h \
  cut/sweep.h=dxf/dxf_writer.h tests/unit/a_test.cc=apps/dialogue/dialogue.h bench/b.cc=tests/unit/convert.h
case_ upwards 1 "engine/records.cc:1: engine includes html" \
  engine/records.cc=html/html_writer.h
case_ platform_upwards 1 "platform includes numbers" \
  'platform/files.h=numbers/number_format.h'
case_ web_beside_apps 1 "web/entry.cc:1: web includes apps" \
  web/entry.cc=apps/trajecta/run.h
case_ into_the_tests 1 "drawing includes tests" \
  drawing/pen.cc=tests/unit/convert.h
case_ cycle 1 "rooms that include each other in a cycle" \
  lsp/script_writer.h=dxf/dxf_writer.h dxf/dxf_writer.cc=cut/sweep.h cut/sweep.cc=lsp/script_writer.h
exit $failed
