#!/usr/bin/env bash
# Builds the Debian packages of the package preset twice, from two copies of
# the source tree at different paths, with one SOURCE_DATE_EPOCH, and fails
# unless each .deb of the one build is byte for byte the other's. Leaves the
# first build's packages in OUT for the lintian and hardening tests.
#
#   tests/package_reproducible_test.sh OUT [JOBS]
set -euo pipefail
out=$1
jobs=${2:-4}
root="$(cd "$(dirname "$0")/.." && pwd)"
for tool in cmake cpack dpkg-deb dpkg-shlibdeps git; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The time of the commit, as a Debian build takes it from its changelog.
SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 1798718400)
export SOURCE_DATE_EPOCH

# The tracked files and the new ones not ignored, as they are in the tree.
copy() {
  mkdir -p "$1"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$1"
}
build() {
  local tree=$1
  copy "$tree"
  (cd "$tree" && cmake --preset package >"$tree.log" 2>&1 &&
    cmake --build --preset package -j"$jobs" >>"$tree.log" 2>&1 &&
    cd build-package && cpack -G DEB >>"$tree.log" 2>&1) || {
    cat "$tree.log"
    echo "FAIL: the package build in $tree failed"
    exit 1
  }
}
first="$scratch/one/quorvandelix"
second="$scratch/another/place/quorvandelix-1.0"
build "$first"
build "$second"

status=0
made=0
for deb in "$first"/build-package/*.deb; do
  name=$(basename "$deb")
  made=$((made + 1))
  if cmp -s "$deb" "$second/build-package/$name"; then
    echo "same bytes: $name ($(stat -c %s "$deb") bytes)"
  else
    echo "FAIL: $name differs between the two builds"
    cmp "$deb" "$second/build-package/$name" || true
    diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/build-package/$name") || true
    status=1
  fi
done
[ "$made" -gt 0 ] || { echo "FAIL: no package made"; exit 1; }
rm -rf "$out"
mkdir -p "$out"
cp "$first"/build-package/*.deb "$out"/
exit $status
