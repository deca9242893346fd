#!/usr/bin/env bash
# trajecta's bash completion as bash calls it: the line typed so far in
# COMP_LINE and COMP_POINT, its words in COMP_WORDS as bash splits them
# (at = too), the function called, and what it offers compared.
#   completion_test.sh COMPLETION_FILE
set -u
completion=$1
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] || { echo "SKIPPED: apt-get install -y bash-completion"; exit 77; }
# shellcheck disable=SC1090
source "$bash_completion"
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir out
touch PLATE.UP POCKET.UP

failed=0
# check "LINE TYPED" "EXPECTED REPLIES, sorted, one space between"
check() {
  local line=$1 expected=$2
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=()
  # bash's own split: at blanks, and = as a word of its own.
  local rest=$line word
  while [[ -n $rest ]]; do
    if [[ $rest =~ ^[[:space:]]+ ]]; then
      rest=${rest:${#BASH_REMATCH[0]}}
      [[ -z $rest ]] && COMP_WORDS+=("")
      continue
    fi
    if [[ $rest == =* ]]; then
      COMP_WORDS+=("=")
      rest=${rest:1}
      [[ -z $rest ]] && COMP_WORDS+=("")
      continue
    fi
    word=${rest%%[[:space:]=]*}
    COMP_WORDS+=("$word")
    rest=${rest:${#word}}
  done
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _trajecta trajecta "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')
  if [[ $got != "$expected" ]]; then
    echo "'$line': offered '$got', expected '$expected'"
    failed=1
  fi
}

check "trajecta -f " "dxf html lsp stl"
check "trajecta --format " "dxf html lsp stl"
check "trajecta --form " "dxf html lsp stl"
check "trajecta -f d" "dxf"
check "trajecta -f lsp," "lsp,dxf lsp,html lsp,stl"
check "trajecta -f lsp,h" "lsp,html"
check "trajecta -f html,lsp," "html,lsp,dxf html,lsp,stl"
check "trajecta --format=" "dxf html lsp stl"
check "trajecta --format=lsp,d" "lsp,dxf"
check "trajecta -flsp," "-flsp,dxf -flsp,html -flsp,stl"
check "trajecta -e " "1 2"
check "trajecta --edition=" "1 2"
check "trajecta -e2 -c -f dxf -e " "1 2"
check "trajecta -d " "out"
check "trajecta --com" "--compare"
check "trajecta --compare PLATE.UP PO" "POCKET.UP"
check "trajecta --col" "--colour-by-tool"
check "trajecta --" "--colour-by-tool --compare --directory --edition --format --help --output --quiet --resolution --start --stock --tools --version"
check "trajecta -" "--colour-by-tool --compare --directory --edition --format --help --output --quiet --resolution --start --stock --tools --version -c -d -e -f -h -o -q -s -t"
check "trajecta --sto" "--stock"
check "trajecta -t " "10 10,1=6 10,2=6/3"
check "trajecta -t 10 --resolution " "0.05 0.1"
check "trajecta " "PLATE.UP POCKET.UP out"
check "trajecta -c -s 0,0,5 P" "PLATE.UP POCKET.UP"
check "trajecta -f dxf PLATE.UP PO" "POCKET.UP"
check "trajecta -- -" ""
exit $failed
