#!/usr/bin/env bash
# Fails when the game or the console needs something of the C or C++
# library at run time beyond the few pieces that the MS-DOS program, which
# has no C library, brings along itself. Every source of game/ and
# console/ is compiled as that program's 16-bit code (g++ -m16) at -O0,
# -Os and -O2; each symbol that the objects of a level leave undefined and
# none of them defines must be on the list below. Lists what was needed.
#
#   tests/check_core_symbols.sh
#
# Needs the 32-bit C++ headers (Debian's g++-multilib); exits 77 without
# them.
set -euo pipefail
cd "$(dirname "$0")/.."

cxx=g++
flags=(-m16 -std=c++23 -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-pic
       -fno-stack-protector -I.)
# Each library's trees (include/, src/, and the console's api/) as its own
# targets see them.
while IFS= read -r tree; do flags+=("-I$tree"); done < <(
  find game console platform -type d \( -name include -o -name src -o -name api \) | sort)
levels=(-O0 -Os -O2)

# What the MS-DOS program's own run time gives, by mangled name: the C
# library's memory and string basics and abort; operator new and delete,
# every form; the standard library's reports of a failed allocation or a
# bad length or position (ending the program); 64-bit division.
allowed='^(memcpy|memmove|memset|memcmp|memchr|strlen|abort|_Zn[wa]j.*|_Zd[la]Pv.*'
allowed+='|_ZSt17__throw_bad_allocv|_ZSt20__throw_length_errorPKc|_ZSt19__throw_logic_errorPKc'
allowed+='|_ZSt24__throw_out_of_range_fmtPKcz|_ZSt28__throw_bad_array_new_lengthv'
allowed+='|__udivdi3|__umoddi3|__divdi3|__moddi3|__udivmoddi4)$'
# At -O0 only: the constructors and destructor of std::allocator<char>,
# which are empty inline functions, but which libstdc++ declares an extern
# template, so that unoptimised code calls the copy in its library (every
# std::string does). The MS-DOS program defines them where it builds
# at -O0.
allowed_unoptimised='^_ZNSaIcE[CD][12]E'

if ! echo '#include <string>' | "$cxx" "${flags[@]}" -x c++ -fsyntax-only - 2>/dev/null; then
  echo "check_core_symbols: $cxx -m16 cannot compile C++ here (apt-get install g++-multilib)" >&2
  exit 77
fi

objects="$(mktemp -d)"
trap 'rm -rf "$objects"' EXIT

mapfile -t sources < <(git ls-files 'game/*.cpp' 'console/*.cpp')
list_compiles() {
  local level source
  for level in "${levels[@]}"; do
    for source in "${sources[@]}"; do
      printf '%s\0' "$level" "$source" -o "$objects/${source//\//_}$level.o"
    done
  done
}
if ! list_compiles | xargs -0 -n 4 -P "$(nproc)" "$cxx" "${flags[@]}" -c; then
  echo "check_core_symbols: a source does not compile as 16-bit code" >&2
  exit 1
fi

status=0
for level in "${levels[@]}"; do
  level_objects=("$objects"/*"$level".o)
  # "object: name type ...": the symbols that some object defines, and those
  # that one needs (U; a weak reference, w, needs nothing: it is 0 where
  # nothing defines it).
  defined="$(nm -A -P --defined-only "${level_objects[@]}" | awk '{print $2}' | sort -u)"
  needed="$(nm -A -P --undefined-only "${level_objects[@]}" | awk '$3 == "U" {print $2}' | sort -u)"
  outside="$(comm -23 <(echo "$needed") <(echo "$defined"))"
  pattern=$allowed
  [ "$level" = -O0 ] && pattern="$allowed|$allowed_unoptimised"
  unexpected="$(grep -Ev "$pattern" <<<"$outside" || true)"
  if [ -n "$unexpected" ]; then
    status=1
    echo "check_core_symbols: at $level the game and the console need what the MS-DOS program" \
      "does not bring:" >&2
    while read -r symbol; do
      users="$(nm -A -P --undefined-only "${level_objects[@]}" |
        awk -v s="$symbol" '$2 == s {sub(/:$/, "", $1); n = split($1, p, "/"); print p[n]}' |
        sed "s/$level\.o\$//" | paste -sd' ')"
      echo "  $(c++filt "$symbol")   (in $users)" >&2
    done <<<"$unexpected"
  else
    echo "check_core_symbols: at $level ${#level_objects[@]} objects need only:" \
      "$(c++filt <<<"$outside" | paste -sd';' | sed 's/;/; /g')"
  fi
done
exit $status
