#!/usr/bin/env bash
# Installs the build into a scratch prefix: the program and its manual page.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
# A plain install keeps bin/ (on a PATH under ~/.local); the packages'
# /usr/games comes from the package preset.
test -x "$prefix/bin/quorvandelix"
test -f "$prefix/share/doc/quorvandelix/copyright"
page="$prefix/share/man/man6/quorvandelix.6.gz"
test -f "$page"
if command -v man >/dev/null; then
  rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
  grep -q "QUORVANDELIX(6)" <<<"$rendered"
  grep -q "EXIT STATUS" <<<"$rendered"
fi
# The window program, when the build made it: its menu entry and icons.
if [ -x "$build_dir/quorvandelix-window" ]; then
  test -x "$prefix/bin/quorvandelix-window"
  entry="$prefix/share/applications/quorvandelix.desktop"
  grep -qx 'Exec=quorvandelix-window' "$entry"
  grep -qx 'Categories=Game;LogicGame;' "$entry"
  grep -qx 'Icon=quorvandelix' "$entry"
  if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$entry"; fi
  for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/quorvandelix.png"
    # A PNG of that size: the signature, then IHDR's width and height.
    test "$(head -c 24 "$icon" | od -An -tx1 -j16 | tr -d ' \n')" = \
      "$(printf '%08x%08x' "$size" "$size")"
  done
  test -f "$prefix/share/man/man6/quorvandelix-window.6.gz"
  test -f "$prefix/share/metainfo/org.quorvandelix.quorvandelix.metainfo.xml"
fi
echo "installed into $prefix"
