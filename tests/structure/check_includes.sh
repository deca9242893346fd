#!/usr/bin/env bash
# The house's arrows all point down: every #include "room/..." of the
# rooms' C++ sources and headers goes to the same room or a lower one, in
# this order from the top:
#
#   apps (the programs), web (beside them)
#   convert
#   lsp, dxf, html, cut, compare (the writers)
#   drawing
#   engine
#   numbers
#   platform
#
# Rooms of one level may include each other (but web and apps never), as
# long as no rooms include each other in a cycle. Prints every include
# that breaks a rule and every cycle, and exits 1 if there is one.
#
# Usage: check_includes.sh SOURCE_DIR
set -euo pipefail
cd "${1:?usage: check_includes.sh SOURCE_DIR}"

declare -A level=(
  [apps]=6 [web]=6 [convert]=5
  [lsp]=4 [dxf]=4 [html]=4 [cut]=4 [compare]=4
  [drawing]=3 [engine]=2 [numbers]=1 [platform]=0
  # Beside the house, not below anything in it.
  [tests]=9 [bench]=9 [fuzz]=9
)
# Rooms of one level that may not include each other.
apart() { [[ ($1 == web && $2 == apps) || ($1 == apps && $2 == web) ]]; }

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT
for room in "${!level[@]}"; do
  [[ ${level[$room]} -lt 9 && -d $room ]] || continue
  # file:line:#include "to/..."
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    to=$(sed -E 's/^[^"]*"([^"/]+)\/.*/\1/' <<<"${rest#*:}")
    [[ $to == "$room" || -z ${level[$to]+x} ]] && continue
    if ((level[$to] > level[$room])) || apart "$room" "$to"; then
      echo "$file:$line: $room includes $to, which stands above it or beside it: ${rest#*:}"
      faults=1
    fi
    echo "$room $to" >>"$edges"
  done < <(grep -rnE --include='*.cc' --include='*.h' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$room" || true)
done

# A cycle of rooms (tsort names the rooms on it).
if ! sort -u "$edges" | tsort >/dev/null 2>"$edges.loop"; then
  echo "rooms that include each other in a cycle:" $(grep -v 'input contains a loop' "$edges.loop" | sed 's/^tsort: //')
  faults=1
fi
rm -f "$edges.loop"

if ((faults)); then
  exit 1
fi
echo "every include goes down: $(sort -u "$edges" | wc -l) arrows between $(cut -d' ' -f1 "$edges" | sort -u | wc -l) rooms"
