#!/usr/bin/env bash
# Builds a release binary of the game and the benchmark tools in a build
# directory of their own, then measures and prints the table of figures.
#
#   bench/figures.sh [figures.py options, e.g. --games 1000]
#
# QV_BENCH_BUILD names the build directory (default: build-bench). Takes
# about a minute and a half; run it on an otherwise quiet machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BENCH_BUILD:-$root/build-bench}"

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
python3 "$root/bench/figures.py" "$build" "$@"

# The window program's figures beside the terminal program's, when it was
# built and a private X server can be started.
if [ -x "$build/quorvandelix-window" ] && command -v Xvfb >/dev/null &&
  command -v xdotool >/dev/null; then
  echo
  python3 "$root/bench/window_figures.py" "$build"
fi
