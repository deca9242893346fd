#!/usr/bin/env bash
# The manual pages as man shows them: groff and man --warnings find nothing
# to say about any page, lexgrog finds its name line (what apropos and
# lintian read), and each page has the sections a manual page has.
#   man_test.sh PAGE...
set -u
for tool in groff man lexgrog; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool missing (apt-get install -y groff man-db)"; exit 77; }
done
export LC_ALL=C.UTF-8 MANWIDTH=80
failed=0
fail() { echo "$page: $*"; failed=1; }
for page in "$@"; do
  said=$(groff -K utf8 -Tutf8 -ww -man -z "$page" 2>&1) || fail "groff failed"
  [ -z "$said" ] || fail "groff: $said"
  said=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) || fail "man failed"
  [ -z "$said" ] || fail "man: $said"
  lexgrog "$page" >/dev/null 2>&1 || fail "lexgrog finds no name line"
  case $page in
    */ru/*) sections=("ИМЯ" "ОБЗОР" "ОПИСАНИЕ" "ПАРАМЕТРЫ" "КОД ВЫХОДА" "ПРИМЕРЫ" "СМОТРИТЕ ТАКЖЕ") ;;
    *) sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES "SEE ALSO") ;;
  esac
  for section in "${sections[@]}"; do
    grep -qxE "\.SH \"?$section\"?" "$page" || fail "no section $section"
  done
done
exit $failed
