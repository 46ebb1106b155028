#!/usr/bin/env bash
# Installs what the tests need and is missing: the Debian packages of the
# lists given (default tests/packages.txt; the format is described there)
# with apt-get, and the locked npm dependencies of every package-lock.json
# with `npm ci`.
#
#   tests/setup.sh [LIST...]
#
# Where it cannot install (not root, no package registry), it says which
# packages are missing and writes each with the tests that go without it
# (its line of the list, "package needed-by") to $QV_SKIPPED_TESTS (when
# set).
# It fails only when a package that the build itself needs is missing.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=("$root/tests/packages.txt")

present() {
  local probe=$1
  if [[ $probe == /* ]]; then
    compgen -G "$probe" >/dev/null
  else
    command -v "$probe" >/dev/null
  fi
}

# Fills `missing` (packages) and `skips` (their tests) from the lists.
scan() {
  missing=()
  skips=()
  local package probe tests
  for list in "${lists[@]}"; do
    while read -r package probe tests; do
      [[ -z $package || $package == \#* ]] && continue
      present "$probe" && continue
      missing+=("$package")
      skips+=("$package $tests")
    done <"$list"
  done
}

scan
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: missing: ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    if { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; } >&2; then
      scan
    else
      echo "setup: apt-get could not install them" >&2
    fi
  else
    echo "setup: cannot install them here (not root, or no apt-get)" >&2
  fi
fi

status=0
: >"${QV_SKIPPED_TESTS:-/dev/null}"
for skip in "${skips[@]}"; do
  read -r package tests <<<"$skip"
  case $tests in
    build)
      echo "setup: $package is missing, and nothing builds without it" >&2
      status=1
      ;;
    configure)
      echo "setup: $package is missing: the build leaves out the tests that need it (it names them)" >&2
      [ -n "${QV_SKIPPED_TESTS:-}" ] && echo "$package $tests" >>"$QV_SKIPPED_TESTS"
      ;;
    *)
      echo "setup: $package is missing: skipping the tests labelled ${tests//,/ or }" >&2
      [ -n "${QV_SKIPPED_TESTS:-}" ] && echo "$package $tests" >>"$QV_SKIPPED_TESTS"
      ;;
  esac
done

# npm's locked dependencies, wherever a package-lock.json is checked in.
while IFS= read -r lock; do
  dir="$(dirname "$lock")"
  if [ -f "$dir/node_modules/.package-lock.json" ] && [ "$dir/node_modules/.package-lock.json" -nt "$lock" ]; then
    continue
  fi
  if command -v npm >/dev/null; then
    echo "setup: npm ci in ${dir#"$root"/}" >&2
    (cd "$dir" && npm ci --no-audit --no-fund >&2) || {
      echo "setup: npm ci failed in ${dir#"$root"/}: its tests will fail" >&2
    }
  else
    echo "setup: npm is missing: the dependencies of ${dir#"$root"/} are not installed" >&2
  fi
done < <(cd "$root" && git ls-files --full-name '*package-lock.json' 2>/dev/null | sed "s|^|$root/|")
exit $status
