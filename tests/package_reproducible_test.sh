#!/usr/bin/env bash
# Builds the Debian packages of the package preset twice, from two copies of
# the source tree at different paths, under the umasks 0022 and 0002, with
# one SOURCE_DATE_EPOCH, and fails
# unless each .deb of the one build is byte for byte the other's; the same
# for each build type given (default: the preset's Release, and
# RelWithDebInfo, whose debugging information names the paths and makes the
# build-id that stripping keeps). Leaves the Release packages in OUT for the
# lintian and hardening tests.
#
#   tests/package_reproducible_test.sh OUT [JOBS [BUILD_TYPE...]]
set -euo pipefail
out=$1
jobs=${2:-4}
shift 2 || shift $#
types=("$@")
[ ${#types[@]} -gt 0 ] || types=(Release RelWithDebInfo)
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
# The preset's build of one type in TREE/build-TYPE, and its packages.
build() {
  local tree=$1 type=$2
  local dir="$tree/build-$type" log="$tree-$type.log"
  (cd "$tree" && cmake --preset package -B "$dir" -DCMAKE_BUILD_TYPE="$type" >"$log" 2>&1 &&
    cmake --build "$dir" -j"$jobs" >>"$log" 2>&1 &&
    cd "$dir" && cpack -G DEB >>"$log" 2>&1) || {
    cat "$log"
    echo "FAIL: the $type package build in $tree failed"
    exit 1
  }
}
first="$scratch/one/quorvandelix"
second="$scratch/another/place/quorvandelix-1.0"
# Each copy and its builds under a umask of its own.
umask 0022
copy "$first"
(umask 0002 && copy "$second")

status=0
for type in "${types[@]}"; do
  build "$first" "$type"
  (umask 0002 && build "$second" "$type")
  made=0
  for deb in "$first/build-$type"/*.deb; do
    [ -e "$deb" ] || continue
    name=$(basename "$deb")
    made=$((made + 1))
    if cmp -s "$deb" "$second/build-$type/$name"; then
      echo "$type: same bytes: $name ($(stat -c %s "$deb") bytes)"
    else
      echo "FAIL: $type: $name differs between the two builds"
      cmp "$deb" "$second/build-$type/$name" || true
      diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second/build-$type/$name") || true
      status=1
    fi
  done
  [ "$made" -gt 0 ] || { echo "FAIL: no $type package made"; exit 1; }
  if [ "$type" = Release ]; then
    rm -rf "$out"
    mkdir -p "$out"
    cp "$first/build-$type"/*.deb "$out"/
  fi
done
exit $status
