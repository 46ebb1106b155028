#!/usr/bin/env bash
# Builds the fuzz targets (clang++ with libFuzzer, ASan and UBSan) in
# build-fuzz and runs each for a bounded time.
#
#   tests/fuzz/run_fuzzers.sh              # 25 s per target
#   FUZZ_SECONDS=1800 tests/fuzz/run_fuzzers.sh console
#
# The corpus grows in build-fuzz/corpus/<target>/ from run to run; a
# failing input is written to build-fuzz/artifacts/ and ends the run with
# a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds="${FUZZ_SECONDS:-25}"
jobs="${FUZZ_BUILD_JOBS:-6}"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parse_number console key_decoder)

# The in-memory platform ends a run by throwing through the console, whose
# frames free what they hold only when built with exceptions.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DBUILD_TESTING=OFF -DQV_NO_EXCEPTIONS=OFF \
  -DQV_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/%/_fuzz}"

declare -A max_len=([parse_number]=96 [console]=2048 [key_decoder]=4096)
mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  echo "== fuzzing $target for ${seconds}s"
  "build-fuzz/tests/fuzz/${target}_fuzz" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len="${max_len[$target]}" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/artifacts/$target-" "$corpus" "tests/fuzz/seeds/$target" \
    2>&1 | grep -v -E '^#[0-9]+\s+(NEW|REDUCE|pulse)' |
    sed '/Recommended dictionary/,/End of recommended dictionary/d'
done
