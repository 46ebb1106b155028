#!/usr/bin/env bash
# clang-tidy (the checks of .clang-tidy) on the program's own sources, with
# the compile commands of a build:
#
#   tests/clang_tidy.sh [build directory, default build]
#
# Any finding fails the run. The tests are left out: their idioms (fixed
# random seeds, table literals, fixtures built with push_back) are what
# the checks would argue with.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ -f "$build/compile_commands.json" ] || { echo "no $build/compile_commands.json" >&2; exit 1; }
tidy=$(command -v run-clang-tidy-14 || command -v run-clang-tidy)
mapfile -t files < <(git ls-files 'app/*.cpp' 'console/*.cpp' 'game/*.cpp' 'platform/*.cpp')
# The build uses g++: clang 14 spells the language level c++2b, and only
# offers GNU's <expected> when told that concepts are complete.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$tidy" -p "$build" -j"${TIDY_JOBS:-$(nproc)}" -quiet \
  -extra-arg=-std=c++2b -extra-arg=-D__cpp_concepts=202002L \
  -extra-arg=-Wno-macro-redefined -extra-arg=-Wno-unknown-warning-option \
  "${files[@]}" >"$log" 2>&1 || status=$?
sed 's/\x1b\[[0-9;]*m//g' "$log" |
  grep -v -E '^(clang-tidy-14 |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter)' || true
exit "$status"
