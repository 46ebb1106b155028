#!/usr/bin/env bash
# Installs the build into a scratch prefix: the program and its manual page.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quorvandelix"
page="$prefix/share/man/man6/quorvandelix.6"
test -f "$page"
if command -v man >/dev/null; then
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  grep -q "QUORVANDELIX(6)" <<<"$rendered"
  grep -q "EXIT STATUS" <<<"$rendered"
fi
echo "installed into $prefix"
