#!/usr/bin/env bash
# The steps of the Windows tests, one per mode:
#   build  CMAKE GENERATOR SOURCE TREE
#     cross-builds the Windows programs and their zip into TREE;
#   package CMAKE ZIP
#     checks what the zip holds;
#   prefix PREFIX
#     makes the Wine prefix the tests run in;
#   case   NAME LINUX_EXE WINDOWS_EXE PREFIX WORK SOURCE COPY_AS DIR ANSWERS
#          STATUS FILES EXPECT_FILE EXPECT_FIXTURE WINDOWS_ONLY SAYS
#     runs one conversion with both programs (or with the Windows one
#     alone when WINDOWS_ONLY is 1) and checks the outcome;
#   console NAME PROGRAM WINDOWS_EXE PREFIX WORK SOURCE COPY_AS COLOUR_KEY
#           FINAL_KEY STATUS SCRIPT EXPECT_FIXTURE
#     runs one operator's session of the Windows program in a Windows
#     console, typing in a terminal of its own, and checks the outcome and
#     the screen (through the mode session, the program in that terminal);
#   cli    NAME LINUX_EXE WINDOWS_EXE PREFIX WORK SOURCE COPY_AS READ_ONLY
#          STATUS FILES EXPECT_FILE EXPECT_FIXTURE SAME_CONSOLE WINDOWS_ONLY
#          SAYS ARGUMENT...
#     runs trajecta with the arguments on both systems (or on Windows
#     alone), redirected and with no console, and checks the outcome;
#   window NAME WINDOWS_EXE PREFIX WORK SOURCE SHARED STATUS SAYS ARGUMENT...
#     runs trajecta.exe in a Windows console, alone in it (as Explorer
#     starts it) or, when SHARED is 1, sharing it with the cmd that started
#     it, and checks whether it waits for a key before it ends;
#   interrupt NAME WINDOWS_EXE PREFIX WORK GENERATOR
#     presses Ctrl+C in the middle of trajecta.exe's conversion of a large
#     generated program in a Windows console, and checks that the old
#     outputs are as they were and no temporary file is left.
# Exit status 77 (skipped) when the cross compiler, Wine or tmux is missing.
set -u

skip=77
mingw=x86_64-w64-mingw32-g++

fail() {
  echo "FAILED: $*"
  exit 1
}

need_mingw() {
  command -v "$mingw" >/dev/null ||
    { echo "skipped: no $mingw; install the Debian package g++-mingw-w64-x86-64"; exit $skip; }
}

need_wine() {
  command -v wine >/dev/null ||
    { echo "skipped: no wine; install the Debian packages wine and wine64"; exit $skip; }
}

need_tmux() {
  command -v tmux >/dev/null ||
    { echo "skipped: no tmux; install the Debian package tmux"; exit $skip; }
}

# What the earlier tests make: the Windows program $1 and the Wine prefix $2.
need_built() {
  [ -f "$1" ] || fail "no $1: the windows.build test did not build it"
  [ -f "$2/system.reg" ] || fail "no Wine prefix: the windows.prefix test did not make it"
}

# Runs "$@" under Wine with no display, no debugging output and no
# installers for .NET or the HTML engine.
wine_env() {
  env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX="$prefix" WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" "$@"
}

# Checks what a test of both systems needs ($windows_exe, $prefix), makes
# its directory $dir afresh and sets sides: windows, and linux unless
# $windows_only is 1.
setup_sides_case() {
  need_mingw
  need_wine
  need_built "$windows_exe" "$prefix"
  rm -rf "$dir"
  sides=(windows)
  [ "$windows_only" = 1 ] || sides+=(linux)
}

# --- A Windows console in a terminal of its own, for the console modes;
# they set dir, windows_exe and prefix first.

# Checks what a console test needs, and makes its directory afresh.
setup_console_case() {
  need_mingw
  need_wine
  need_tmux
  need_built "$windows_exe" "$prefix"
  rm -rf "$dir"
  mkdir -p "$dir/windows"
}

# The test's own tmux server, read by no one's configuration, in UTF-8.
tm() { LC_ALL=C.UTF-8 tmux -S "$dir/tmux" -f /dev/null "$@"; }

# Starts the Windows program in a console session of the server (the mode
# session below) with the arguments "$@"; the server goes, with the
# program, however the test ends.
start_session() {
  trap 'tm kill-server 2>/dev/null' EXIT
  tm new-session -d -s operator -x 160 -y 50 \
    bash "$0" session "$windows_exe" "$prefix" "$dir/windows" "$dir/status" "$@" ||
    fail "tmux could not start the session"
}

screen() { tm capture-pane -p -J -S - -t operator 2>/dev/null; }

# Waits until the screen shows the text $1, at most 30 seconds.
await() {
  local until=$((SECONDS + 30))
  until screen | grep -qF -- "$1"; do
    [ $SECONDS -lt $until ] || { screen; fail "the screen never showed '$1'"; }
    sleep 0.1
  done
}

# Waits until the program has ended, at most 30 seconds, else fails
# saying that it did not $1.
await_end() {
  local until=$((SECONDS + 30))
  until [ -s "$dir/status" ]; do
    [ $SECONDS -lt $until ] || { screen; fail "$windows_exe did not $1"; }
    sleep 0.1
  done
}

mode=$1
shift
case $mode in
  build)
    need_mingw
    cmake=$1 generator=$2 source=$3 tree=$4
    # The Linux build's compiler settings must not leak into the cross build.
    env -u CC -u CXX -u CFLAGS -u CXXFLAGS -u LDFLAGS \
      "$cmake" -S "$source" -B "$tree" -G "$generator" \
      -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DTRAJECTA_TESTS=OFF >"$tree.log" 2>&1 &&
      "$cmake" --build "$tree" -j"$(nproc)" --target package >>"$tree.log" 2>&1 ||
      { cat "$tree.log"; fail "the cross build"; }
    ;;

  package)
    need_mingw
    cmake=$1 zip=$2 source=$3
    [ -f "$zip" ] || fail "no $zip: the windows.build test did not make it"
    listing=$("$cmake" -E tar tf "$zip" | LC_ALL=C sort | paste -sd' ')
    top=$(basename "$zip" .zip)
    # The studio page too, where the wasm build has made it.
    studio=
    [ -f "$source/build/wasm/trajecta-studio.html" ] && studio=" $top/trajecta-studio.html"
    expected="$top/README.txt$studio $top/trajecta.exe $top/trajecta1.exe $top/trajecta2.exe"
    [ "$listing" = "$expected" ] || fail "the zip holds '$listing', not '$expected'"
    ;;

  prefix)
    need_wine
    prefix=$1
    if [ ! -f "$prefix/system.reg" ]; then
      mkdir -p "$prefix"
      wine_env wineboot --init </dev/null >"$prefix.log" 2>&1 || { cat "$prefix.log"; fail "wineboot"; }
    fi
    # Until the prefix is written out and its server has gone.
    wine_env wineserver --wait
    [ -f "$prefix/system.reg" ] || { cat "$prefix.log"; fail "no Wine prefix in $prefix"; }
    ;;

  case)
    name=$1 linux_exe=$2 windows_exe=$3 prefix=$4 work=$5 source=$6 copy_as=$7 subdir=$8
    answers=$9 status=${10} files=${11} expect_file=${12} expect_fixture=${13} windows_only=${14}
    says=${15}
    dir=$work/$name
    setup_sides_case
    # The typed answers, with backslash escapes for bytes such as code
    # page 866 letters or CR.
    mkdir -p "$dir"
    printf '%b' "$answers" >"$dir/answers"
    for side in "${sides[@]}"; do
      mkdir "$dir/$side"
      [ "$source" = - ] || cp "$source" "$dir/$side/$copy_as"
      [ "$subdir" = - ] || mkdir "$dir/$side/$subdir"
    done

    # Each program in a session of its own, with no terminal and no
    # console: the key reads give no key at once. The Windows program's
    # output, redirected, is its code page 866 bytes whatever the locale
    # Wine runs in (a UTF-8 one here); the Linux program's is those bytes
    # in the C locale.
    (cd "$dir/windows" && LC_ALL=C.UTF-8 wine_env setsid --wait wine "$windows_exe" \
      <../answers >../windows.out 2>../windows.err)
    got=$?
    [ "$got" = "$status" ] || fail "$windows_exe under Wine: exit status $got, not $status"
    if [ "$windows_only" != 1 ]; then
      (cd "$dir/linux" && LC_ALL=C setsid --wait "$linux_exe" <../answers >../linux.out 2>../linux.err)
      got=$?
      [ "$got" = "$status" ] || fail "$linux_exe: exit status $got, not $status"
    fi

    expected=$files
    [ "$files" = - ] && expected=
    for side in "${sides[@]}"; do
      listing=$(cd "$dir/$side" && LC_ALL=C ls -A | paste -sd' ')
      [ "$listing" = "$expected" ] || fail "$side: the files are '$listing', not '$expected'"
      if [ "$expect_file" != - ]; then
        cmp "$dir/$side/$expect_file" "$expect_fixture" || fail "$side: $expect_file differs from $expect_fixture"
      fi
    done

    if [ "$says" != - ]; then
      LC_ALL=C grep -qF -- "$(printf '%b' "$says")" "$dir/windows.out" ||
        fail "the Windows program's output does not hold '$says'"
    fi

    if [ "$windows_only" != 1 ]; then
      for file in $(cd "$dir/linux" && ls -A); do
        [ -d "$dir/linux/$file" ] && continue
        cmp "$dir/linux/$file" "$dir/windows/$file" || fail "$file differs between Linux and Windows"
      done
      # The same console texts, each line feed written as CR LF on Windows.
      perl -0777 -pe 's/\n/\r\n/g' "$dir/linux.out" >"$dir/linux.out.crlf"
      cmp "$dir/linux.out.crlf" "$dir/windows.out" || fail "the console output differs beyond CR LF"
    fi
    ;;

  console)
    name=$1 program=$2 windows_exe=$3 prefix=$4 work=$5 source=$6 copy_as=$7 colour_key=$8
    final_key=$9 status=${10} script=${11} expect_fixture=${12}
    dir=$work/$name
    setup_console_case
    cp "$source" "$dir/windows/$copy_as"
    start_session

    # Types the text $1 and Enter.
    answer() { tm send-keys -t operator -l "$1" && tm send-keys -t operator Enter; }

    await "ВВЕДИТЕ ИМЯ ВХОДНОГО ФАЙЛА"
    answer "$copy_as"
    await "x="
    answer 0
    await "y="
    answer 0
    await "z="
    answer 1.5
    await "Цвет по инструменту (Y/N)?"
    tm send-keys -t operator "$colour_key"
    await "Для продолжения нажмите любую клавишу!"
    tm send-keys -t operator "$final_key"
    await_end "end after the final key"

    screen >"$dir/screen"
    got=$(cat "$dir/status")
    [ "$got" = "$status" ] || { cat "$dir/screen"; fail "$windows_exe in a console: exit status $got, not $status"; }
    expected=$expect_fixture
    if [ "$program" = trajecta1 ]; then
      # The first edition's form of the worked example's script: one space
      # after "_E" in the arc record, the chain-restart record's block
      # number zero-filled.
      expected=$dir/expected.lsp
      perl -pe 's/"_E" {6,7}"/"_E" "/; s/;N5\r$/;N005\r/' "$expect_fixture" >"$expected"
    fi
    cmp "$dir/windows/$script" "$expected" || fail "$script differs from $expected"
    for text in "Введите координаты начальной точки:" "Цвет по инструменту (Y/N)?" \
      "Файл $script записан на диск!" "Для продолжения нажмите любую клавишу!"; do
      grep -qF -- "$text" "$dir/screen" || { cat "$dir/screen"; fail "the screen does not show '$text'"; }
    done
    ;;

  cli)
    name=$1 linux_exe=$2 windows_exe=$3 prefix=$4 work=$5 source=$6 copy_as=$7 read_only=$8 status=$9
    files=${10} expect_file=${11} expect_fixture=${12} same_console=${13} windows_only=${14} says=${15}
    shift 15
    dir=$work/$name
    setup_sides_case
    # The control program under each name of COPY_AS ("|" between them).
    for side in "${sides[@]}"; do
      while IFS= read -r as; do
        mkdir -p "$dir/$side/$(dirname "$as")"
        cp "$source" "$dir/$side/$as"
      done < <(printf '%s\n' "$copy_as" | tr '|' '\n')
      # An old file that may not be written, "old" in it.
      if [ "$read_only" != - ]; then
        echo old >"$dir/$side/$read_only"
        chmod 0444 "$dir/$side/$read_only"
      fi
    done
    # An argument that begins with @DIR@ is a full path in the working
    # directory, as Explorer gives the programs dropped onto trajecta.exe:
    # on Windows with its drive and backslashes.
    windows_dir=$(wine_env winepath -w "$dir/windows")
    linux_args=() windows_args=()
    for argument in "$@"; do
      if [ "${argument#@DIR@}" != "$argument" ]; then
        linux_args+=("$dir/linux${argument#@DIR@}")
        windows_args+=("$windows_dir$(printf '%s' "${argument#@DIR@}" | tr / '\\')")
      else
        linux_args+=("$argument")
        windows_args+=("$argument")
      fi
    done

    # Each program in a session of its own, with no terminal and no
    # console, so that trajecta.exe has no window of its own to wait in.
    (cd "$dir/windows" && LC_ALL=C.UTF-8 wine_env setsid --wait wine "$windows_exe" "${windows_args[@]}" \
      </dev/null >../windows.out 2>../windows.err)
    got=$?
    [ "$got" = "$status" ] || { cat "$dir/windows.err"; fail "$windows_exe under Wine: exit status $got, not $status"; }
    if [ "$windows_only" != 1 ]; then
      (cd "$dir/linux" && LC_ALL=C setsid --wait "$linux_exe" "${linux_args[@]}" </dev/null >../linux.out 2>../linux.err)
      got=$?
      [ "$got" = "$status" ] || { cat "$dir/linux.err"; fail "$linux_exe: exit status $got, not $status"; }
    fi

    # The files, below the working directory too, separated by "|".
    for side in "${sides[@]}"; do
      listing=$(cd "$dir/$side" && LC_ALL=C find . -mindepth 1 | sed 's|^\./||' | LC_ALL=C sort | paste -sd'|')
      [ "$listing" = "$files" ] || fail "$side: the files are '$listing', not '$files'"
      if [ "$expect_file" != - ]; then
        cmp "$dir/$side/$expect_file" "$expect_fixture" || fail "$side: $expect_file differs from $expect_fixture"
      fi
    done
    if [ "$windows_only" != 1 ]; then
      while IFS= read -r file; do
        cmp "$dir/linux/$file" "$dir/windows/$file" || fail "$file differs between Linux and Windows"
      done < <(cd "$dir/linux" && find . -type f)
    fi

    if [ "$same_console" = 1 ] && [ "$windows_only" != 1 ]; then
      # The same console texts, each line feed written as CR LF on Windows.
      for stream in out err; do
        perl -0777 -pe 's/\n/\r\n/g' "$dir/linux.$stream" >"$dir/linux.$stream.crlf"
        cmp "$dir/linux.$stream.crlf" "$dir/windows.$stream" || fail "the standard $stream differs beyond CR LF"
      done
    fi
    if [ "$read_only" != - ]; then
      for side in "${sides[@]}"; do
        [ "$(cat "$dir/$side/$read_only")" = old ] || fail "$side: the read-only $read_only was replaced"
      done
    fi
    if [ "$says" != - ]; then
      cat "$dir/windows.out" "$dir/windows.err" | LC_ALL=C grep -qF -- "$(printf '%b' "$says")" ||
        fail "the Windows program's output does not hold '$says'"
    fi
    ;;

  window)
    name=$1 windows_exe=$2 prefix=$3 work=$4 source=$5 shared=$6 status=$7 says=$8
    shift 8
    dir=$work/$name
    setup_console_case
    cp "$source" "$dir/windows/PROG.UP"
    how=()
    [ "$shared" = 1 ] && how=(--cmd)
    start_session "${how[@]}" "$@"
    key_prompt="Для продолжения нажмите любую клавишу!"
    if [ "$shared" = 1 ]; then
      # Started from cmd: it ends at once, its summary left in cmd's window.
      await_end "end by itself"
      screen >"$dir/screen"
      ! grep -qF -- "$key_prompt" "$dir/screen" || { cat "$dir/screen"; fail "it waited for a key in cmd's window"; }
    else
      # Alone in its console: it waits for a key, so that the summary can
      # be read before the window closes.
      await "$key_prompt"
      sleep 1
      [ ! -e "$dir/status" ] || { screen; fail "$windows_exe ended without waiting for a key"; }
      tm send-keys -t operator x
      await_end "end after the key"
      screen >"$dir/screen"
    fi
    got=$(cat "$dir/status")
    [ "$got" = "$status" ] || { cat "$dir/screen"; fail "$windows_exe in a console: exit status $got, not $status"; }
    # The Russian texts readable on the UTF-8 terminal, whatever the
    # console's code page.
    while IFS= read -r text; do
      grep -qF -- "$text" "$dir/screen" || { cat "$dir/screen"; fail "the screen does not show '$text'"; }
    done < <(printf '%b\n' "$says" | tr '|' '\n')
    ;;

  interrupt)
    name=$1 windows_exe=$2 prefix=$3 work=$4 generator=$5
    dir=$work/$name
    setup_console_case
    # About 30 MB: its conversion takes a good part of a second.
    "$generator" 30000000 1 "$dir/windows/BIG.UP" || fail "the program generator"
    echo "old script" >"$dir/windows/BIG.lsp"
    echo "old drawing" >"$dir/windows/BIG.dxf"
    start_session -f lsp,dxf BIG.UP
    # Until a temporary file beside the outputs has grown.
    until=$((SECONDS + 30))
    until [ -n "$(find "$dir/windows" -name 'trj*.tmp' -size +0 2>/dev/null)" ]; do
      [ $SECONDS -lt $until ] || { screen; fail "no temporary file was written"; }
      [ ! -e "$dir/status" ] || { screen; fail "the conversion ended before Ctrl+C"; }
      sleep 0.02
    done
    tm send-keys -t operator C-c
    await_end "end on Ctrl+C"
    # Windows' status of a program ended by Ctrl+C, 0xC000013A, of which
    # Wine passes on the low byte.
    got=$(cat "$dir/status")
    [ "$got" = 58 ] || { screen; fail "exit status $got after Ctrl+C, not 58"; }
    listing=$(cd "$dir/windows" && LC_ALL=C ls -A | paste -sd' ')
    [ "$listing" = "BIG.UP BIG.dxf BIG.lsp" ] || fail "the files are '$listing', not 'BIG.UP BIG.dxf BIG.lsp'"
    [ "$(cat "$dir/windows/BIG.lsp")" = "old script" ] || fail "the old script is gone"
    [ "$(cat "$dir/windows/BIG.dxf")" = "old drawing" ] || fail "the old drawing is gone"
    ;;

  session)
    windows_exe=$1 prefix=$2 dir=$3 status_file=$4
    shift 4
    # Nothing redirected: the program's console is the terminal. Wine in a
    # UTF-8 locale writes the console's characters to it in UTF-8, and its
    # console has code page 437, as an English Windows has. (The program is
    # kept in the foreground, where it may read the terminal.) With --cmd
    # first among the arguments, cmd starts the program and shares its
    # console, as when the operator types its name in a console window.
    cd "$dir" || exit 1
    if [ "${1:-}" = --cmd ]; then
      shift
      LC_ALL=C.UTF-8 wine_env timeout --foreground 60 wine cmd /c "$(wine_env winepath -w "$windows_exe")" "$@"
    else
      LC_ALL=C.UTF-8 wine_env timeout --foreground 60 wine "$windows_exe" "$@"
    fi
    echo $? >"$status_file.part" && mv "$status_file.part" "$status_file"
    # The screen stays to be read until the test ends the session.
    sleep 60
    ;;

  *)
    fail "unknown mode $mode"
    ;;
esac
