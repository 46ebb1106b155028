#!/usr/bin/env bash
# hardening-check on the programs of the package preset's .deb files (made
# in DIR by package_reproducible_test.sh): PIE, the stack protector,
# FORTIFY, full RELRO and BIND_NOW. Control-flow protection is not asked
# for: Debian 12's C library start files carry no CET marking, so no
# program linked with them can have it.
#
#   tests/hardening_test.sh DIR
set -euo pipefail
dir=$1
command -v hardening-check >/dev/null || { echo "hardening-check is not installed"; exit 77; }
compgen -G "$dir/*.deb" >/dev/null || { echo "FAIL: no packages in $dir"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for deb in "$dir"/*.deb; do dpkg-deb -x "$deb" "$scratch"; done
programs=("$scratch"/usr/games/*)
[ -e "${programs[0]}" ] || { echo "FAIL: no program in /usr/games"; exit 1; }
hardening-check --nocfprotection "${programs[@]}"
