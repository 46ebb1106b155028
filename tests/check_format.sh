#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what clang-format makes of
# it with the checked-in .clang-format; lists each difference.
# `clang-format -i FILE` fixes a file.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "check_format: $format not found (apt-get install clang-format)" >&2
  exit 77
fi

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "check_format: not a git checkout, nothing to list" >&2
  exit 77
fi
mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.cc' '*.h' '*.hpp')
if [ ${#sources[@]} -eq 0 ]; then
  echo "check_format: no tracked sources" >&2
  exit 1
fi
"$format" --dry-run --Werror "${sources[@]}"
echo "check_format: ${#sources[@]} files as clang-format writes them"
