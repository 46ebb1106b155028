#!/usr/bin/env bash
# Makes the Debian packages of a build (`cpack -G DEB`) into a scratch
# folder, unpacks each with dpkg-deb, checks its file list and control
# fields, and plays the scripted session with the unpacked terminal program.
#
#   tests/debian_packages_test.sh BUILD_DIR BINDIR WINDOW_BUILT(0|1) SHARED_RUNTIME(0|1)
#
# BINDIR is the build's CMAKE_INSTALL_BINDIR under /usr (bin, or games in
# the package preset). SHARED_RUNTIME=1: the terminal program links the
# shared C++ library (a sanitized build's, or an unoptimised one), and its
# package must depend on it; 0: it must not.
set -euo pipefail
build=$1
bindir=$2
window_built=$3
shared_runtime=${4:-0}
here="$(cd "$(dirname "$0")" && pwd)"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log") || {
  cat "$scratch/cpack.log"
  exit 1
}
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)

fail() {
  echo "FAIL: $*"
  exit 1
}
field() { dpkg-deb -f "$1" "$2"; }
# The files of a package, without its folders.
files() { dpkg-deb -c "$1" | awk '$1 !~ /^d/ {print $NF}' | sort; }

terminal="$scratch/out/quorvandelix_${version}_${arch}.deb"
[ -f "$terminal" ] || fail "no $(basename "$terminal"); made: $(ls "$scratch/out")"
[ "$(field "$terminal" Package)" = quorvandelix ] || fail "Package of the terminal package"
[ "$(field "$terminal" Version)" = "$version" ] || fail "Version of the terminal package"
[ "$(field "$terminal" Architecture)" = "$arch" ] || fail "Architecture of the terminal package"
[ "$(field "$terminal" Section)" = games ] || fail "Section of the terminal package"
depends=$(field "$terminal" Depends)
[[ $depends == *libc6* ]] || fail "the terminal package does not depend on libc6: $depends"
[[ $depends != *sdl* && $depends != *SDL* ]] || fail "the terminal package depends on SDL: $depends"
[[ $shared_runtime = 1 || $depends != *libstdc++* ]] || fail "the terminal package depends on libstdc++: $depends"
[[ $shared_runtime = 0 || $depends == *libstdc++* ]] || fail "the terminal package lacks libstdc++: $depends"
expected="./usr/$bindir/quorvandelix
./usr/share/doc/quorvandelix/changelog.gz
./usr/share/doc/quorvandelix/copyright
./usr/share/man/man6/quorvandelix.6.gz"
[ "$(files "$terminal")" = "$expected" ] || fail "files of the terminal package:
$(files "$terminal")"

# The unpacked program plays the scripted session byte for byte.
dpkg-deb -x "$terminal" "$scratch/root"
"$scratch/root/usr/$bindir/quorvandelix" <"$here/e2e/session.in" >"$scratch/transcript" ||
  fail "the unpacked program ended with status $?"
cmp -s "$scratch/transcript" "$here/e2e/session.expected" ||
  fail "the unpacked program's transcript differs from tests/e2e/session.expected"

window="$scratch/out/quorvandelix-window_${version}_${arch}.deb"
if [ "$window_built" = 1 ]; then
  [ -f "$window" ] || fail "no $(basename "$window"); made: $(ls "$scratch/out")"
  [ "$(field "$window" Package)" = quorvandelix-window ] || fail "Package of the window package"
  [ "$(field "$window" Version)" = "$version" ] || fail "Version of the window package"
  depends=$(field "$window" Depends)
  for needed in "quorvandelix (= $version)" fonts-pc libsdl2; do
    [[ $depends == *"$needed"* ]] || fail "the window package does not depend on $needed: $depends"
  done
  listed=$(files "$window")
  grep -qx "./usr/$bindir/quorvandelix-window" <<<"$listed" || fail "no window program: $listed"
  grep -q '^./usr/share/applications/.*\.desktop$' <<<"$listed" || fail "no desktop file: $listed"
  grep -q '^./usr/share/icons/' <<<"$listed" || fail "no icons: $listed"
  grep -q '^./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$listed" || fail "no metainfo: $listed"
  grep -qx './usr/share/doc/quorvandelix-window/copyright' <<<"$listed" || fail "no copyright: $listed"
  dpkg-deb -x "$window" "$scratch/window"
  [ -x "$scratch/window/usr/$bindir/quorvandelix-window" ] || fail "the window program is not executable"
else
  [ ! -e "$window" ] || fail "a window package without the window program"
fi
# The copyright file in DEP-5 form names both licences: the code's and the
# web page's glyphs'.
dpkg-deb --fsys-tarfile "$terminal" | tar -xOf - ./usr/share/doc/quorvandelix/copyright >"$scratch/copyright"
head -1 "$scratch/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in DEP-5 form"
for line in 'License: Expat' 'License: CC-BY-SA-4.0' 'Copyright: 2026 The Quorvandelix developers' \
  'Copyright: 2015-2016 VileR'; do
  grep -qx "$line" "$scratch/copyright" || fail "the copyright file lacks: $line"
done
echo "packages: $(cd "$scratch/out" && ls ./*.deb | tr '\n' ' ')"
