#!/usr/bin/env bash
# Builds a release binary of the game and the benchmark tools in a build
# directory of their own, then measures and prints the table of figures.
#
#   bench/figures.sh [figures.py options, e.g. --games 1000]
#
# QV_BENCH_BUILD names the build directory (default: build-bench). The
# package preset's terminal program is built beside it
# (QV_BENCH_PACKAGE_BUILD, default: build-bench-package) and stripped, as
# its package has it, for its start-up beside the others.
# Takes about two minutes; run it on an otherwise quiet machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BENCH_BUILD:-$root/build-bench}"
package_build="${QV_BENCH_PACKAGE_BUILD:-$root/build-bench-package}"

need=()
for tool in cmake g++ python3 strace; do command -v "$tool" >/dev/null || need+=("$tool"); done
[ -f /usr/include/benchmark/benchmark.h ] || need+=(libbenchmark-dev)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}" >&2
  apt-get update && apt-get install -y "${need[@]}"
fi

jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
cmake -S "$root" --preset bench -B "$build" >/dev/null
cmake --build "$build" -j"$jobs" --target qv_bench >/dev/null
cmake -S "$root" --preset package -B "$package_build" >/dev/null
cmake --build "$package_build" -j"$jobs" --target quorvandelix >/dev/null
# Stripped, as the package installs it.
packaged="$package_build/quorvandelix-stripped"
strip -o "$packaged" "$package_build/quorvandelix"
python3 "$root/bench/figures.py" "$build" --packaged "$packaged" "$@"

# The window program's figures beside the terminal program's, when it was
# built and a private X server can be started.
if [ -x "$build/quorvandelix-window" ] && command -v Xvfb >/dev/null &&
  command -v xdotool >/dev/null; then
  echo
  python3 "$root/bench/window_figures.py" "$build"
fi
