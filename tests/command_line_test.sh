#!/usr/bin/env bash
# Each built program's command line, with no terminal and no display: a
# wrong argument is refused with the usage and status 2 before anything
# else happens (the window program would fail with 1 for want of a
# display), also after --help or --version; --help and --version answer
# with status 0, or 1 with a line on standard error when their answer
# cannot be written.
#
#   tests/command_line_test.sh VERSION PROGRAM...
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
version=$1
shift
fail() { echo "$program: $*" >&2; exit 1; }
for program in "$@"; do
  name=$(basename "$program")
  run() {
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err" ||
      status=$?
  }
  for wrong in --bogus -h play --help=1; do
    run "$wrong"
    [ "$status" = 2 ] || fail "$wrong: status $status, not 2"
    [ ! -s "$scratch/out" ] || fail "$wrong: wrote to standard output"
    [ "$(wc -l <"$scratch/err")" = 2 ] || fail "$wrong: not two lines on standard error"
    grep -qx "Usage: $name \[--help | --version\]" "$scratch/err" || fail "$wrong: no usage"
  done
  for extra in "--help extra" "--version --bogus"; do
    run $extra
    [ "$status" = 2 ] || fail "$extra: status $status, not 2"
    [ ! -s "$scratch/out" ] || fail "$extra: wrote to standard output"
  done
  for option in --help --version; do
    for target in full closed; do
      status=0
      if [ $target = full ]; then
        env -u DISPLAY -u WAYLAND_DISPLAY "$program" $option </dev/null >/dev/full \
          2>"$scratch/err" || status=$?
      else
        env -u DISPLAY -u WAYLAND_DISPLAY "$program" $option </dev/null >&- \
          2>"$scratch/err" || status=$?
      fi
      [ "$status" = 1 ] || fail "$option to a $target output: status $status, not 1"
      grep -q "^$name: write error: " "$scratch/err" || fail "$option to a $target output: no error"
    done
  done
  run --version
  [ "$status" = 0 ] || fail "--version: status $status"
  [ "$(cat "$scratch/out")" = "$name $version"$'\n'"Licence: MIT" ] || fail "--version: $(cat "$scratch/out")"
  run --help
  [ "$status" = 0 ] || fail "--help: status $status"
  grep -qx "The manual: man 6 $name" "$scratch/out" || fail "--help: no manual"
  [ ! -s "$scratch/err" ] || fail "--help: wrote to standard error"
done
echo "the command line of $# programs"
