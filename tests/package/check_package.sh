#!/usr/bin/env bash
# The Debian package as a user meets it: built, checked by lintian,
# installed with apt-get, used from outside the checkout (the version, the
# examples converted to every output, the manual pages in both languages,
# the completion), then purged, leaving none of its files behind.
# As root (it installs and removes the package):
#   bash tests/package/check_package.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
[ "$(id -u)" -eq 0 ] || { echo "check_package.sh installs the package: run it as root" >&2; exit 1; }

cmake --preset release >/dev/null
cmake --build --preset release -j"${JOBS:-6}" --target package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/release/CMakeCache.txt)
deb=$source/build/release/trajecta_${version}_amd64.deb
[ -f "$deb" ] || { echo "no $deb" >&2; exit 1; }

echo "--- lintian"
lintian --fail-on error,warning --display-info "$deb"

echo "--- install"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y --reinstall "$deb"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^/\?$')

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
fail() { echo "check_package.sh: $*" >&2; exit 1; }

echo "--- trajecta --version"
[ "$(command -v trajecta)" = /usr/bin/trajecta ] || fail "trajecta is not /usr/bin/trajecta"
[ "$(trajecta --version)" = "trajecta $version" ] || fail "trajecta --version says '$(trajecta --version)'"

echo "--- the examples, to lsp, dxf and html"
cp -r /usr/share/doc/trajecta/examples examples
cd examples
count=0
for program in *.UP; do
  LC_ALL=C.UTF-8 trajecta -c -f lsp,dxf,html "$program"
  for format in lsp dxf html; do
    [ -s "${program%.UP}.$format" ] || fail "no ${program%.UP}.$format"
  done
  count=$((count + 1))
done
[ $count -ge 3 ] || fail "$count example programs installed"
cd "$scratch"

echo "--- the manuals the README links"
for manual in $(zcat /usr/share/doc/trajecta/README.md.gz | grep -o '](docs/[^)#]*\.md' | sed 's/^](//' | sort -u); do
  [ -f "/usr/share/doc/trajecta/$manual.gz" ] || fail "the README links $manual, not in /usr/share/doc/trajecta"
done

echo "--- man -w"
for program in trajecta trajecta2 trajecta1; do
  [ "$(man -w "$program")" = "/usr/share/man/man1/$program.1.gz" ] || fail "man -w $program: $(man -w "$program")"
  [ "$(man -w -L ru "$program")" = "/usr/share/man/ru/man1/$program.1.gz" ] ||
    fail "man -w -L ru $program: $(man -w -L ru "$program")"
done

echo "--- the completion after -f"
offered=$(bash -c '
  source /usr/share/bash-completion/bash_completion
  __load_completion trajecta || exit 1
  COMP_LINE="trajecta -f " COMP_POINT=12 COMP_WORDS=(trajecta -f "") COMP_CWORD=2
  "$(complete -p trajecta | sed "s/.*-F \([^ ]*\) .*/\1/")" trajecta "" -f
  echo "${COMPREPLY[*]}"')
[ "$offered" = "lsp dxf html stl" ] || fail "after -f the completion offers '$offered'"

echo "--- the studio page, where the WebAssembly build has made it"
if [ -f "$source/build/wasm/trajecta-studio.html" ]; then
  cmp "$source/build/wasm/trajecta-studio.html" /usr/share/trajecta/trajecta-studio.html ||
    fail "/usr/share/trajecta/trajecta-studio.html is not the page of build/wasm"
else
  echo "not built (cmake --preset wasm && cmake --build --preset wasm): not in the package"
fi

echo "--- purge"
apt-get purge -y trajecta
if dpkg-query -W -f='${Status}' trajecta 2>/dev/null | grep -q installed; then fail "trajecta is still installed"; fi
left=()
while IFS= read -r path; do
  # Directories the package shares with others stay; its files and its own
  # directories do not.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ $path == */trajecta || $path == */trajecta/* ]]; }; then
    left+=("$path")
  fi
done <<<"$files"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "check_package.sh: the package installs, works and goes again"
