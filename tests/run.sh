#!/usr/bin/env bash
# Every test, on a fresh machine too: installs what is missing
# (tests/setup.sh), builds the program and the tests in BUILD (default
# build) with the default preset, and runs them all with ctest. Tests whose
# packages could not be installed are skipped by their CTest label, and the
# run says so at its end.
#
#   tests/run.sh [BUILD] [-- extra cmake arguments]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
[ "${1:-}" = "--" ] && shift
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8

skipped="$(mktemp)"
trap 'rm -f "$skipped"' EXIT
QV_SKIPPED_TESTS="$skipped" "$root/tests/setup.sh"

cmake -S "$root" --preset default -B "$build" "$@"
cmake --build "$build" -j"$jobs"

# The labels of the tests whose packages are missing, as one regular
# expression for ctest's --label-exclude.
labels="$(awk '$2 != "configure" {print $2}' "$skipped" | tr ',' '\n' | sort -u | paste -sd'|')"
status=0
if [ -n "$labels" ]; then
  ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE "^($labels)\$" || status=$?
else
  ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=$?
fi
while read -r package needed; do
  if [ "$needed" = configure ]; then
    echo "run: $package is missing: the build left out the tests that need it (cmake named them above)" >&2
  else
    echo "run: $package is missing: skipped" >&2
    ctest --test-dir "$build" -N -L "^(${needed//,/|})\$" | sed -n 's/^ *Test *#[0-9]*: /  /p' >&2
  fi
done <"$skipped"
exit $status
