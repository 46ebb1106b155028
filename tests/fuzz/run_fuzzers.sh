#!/usr/bin/env bash
# Builds the fuzz targets (clang++ with libFuzzer, ASan and UBSan) in
# build-fuzz and runs each for a bounded time.
#
#   tests/fuzz/run_fuzzers.sh              # 25 s per target
#   FUZZ_SECONDS=3600 tests/fuzz/run_fuzzers.sh key_decoder
#
# FUZZ_BUILD_DIR: another build directory; FUZZ_BUILD_JOBS: the build's
# jobs (default: one a core); FUZZ_BUILD=0: run what is built there
# without building; FUZZ_SECONDS=0: build only. The corpus grows in
# <build>/corpus/<target>/ from run to run; a failing input is written to
# <build>/artifacts/ and ends the run with a non-zero status.
# Without clang++ it exits with 77.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${FUZZ_SECONDS:-25}"
jobs="${FUZZ_BUILD_JOBS:-$(nproc)}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(parse_number console key_decoder)
  # The window program's key translation, where SDL2 is there to build it.
  pkg-config --exists sdl2 SDL2_ttf 2>/dev/null && targets+=(window_keys)
fi

build="${FUZZ_BUILD_DIR:-build-fuzz}"
if [ "${FUZZ_BUILD:-1}" != 0 ]; then
  if ! command -v clang++ >/dev/null; then
    echo "SKIP fuzzing: clang++ (and libclang-rt-14-dev for libFuzzer) is not installed"
    exit 77
  fi
  # The fuzz preset: clang++, with the shipped flags otherwise.
  cmake --preset fuzz -B "$build" >/dev/null
  cmake --build "$build" -j"$jobs" --target "${targets[@]/%/_fuzz}"
fi
[ "$seconds" != 0 ] || exit 0

declare -A max_len=([parse_number]=96 [console]=2048 [key_decoder]=4096 [window_keys]=1024)
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  if [ ! -x "$build/tests/fuzz/${target}_fuzz" ]; then
    echo "SKIP fuzzing $target: not built in $build"
    exit 77
  fi
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  echo "== fuzzing $target for ${seconds}s"
  "$build/tests/fuzz/${target}_fuzz" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len="${max_len[$target]}" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" "$corpus" "tests/fuzz/seeds/$target" \
    2>&1 | grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' |
    sed '/Recommended dictionary/,/End of recommended dictionary/d'
done
