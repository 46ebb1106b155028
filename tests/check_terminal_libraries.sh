#!/usr/bin/env bash
# Fails when the terminal program needs the C++ library at run time: when
# its dynamic section names libstdc++ or libgcc_s (NEEDED), when it takes a
# symbol of theirs (a version GLIBCXX_, CXXABI_ or GCC_), or when it carries
# a copy of the library linked in statically (its terminate handler or its
# exceptions' personality routine, which any part of it brings along).
#
#   tests/check_terminal_libraries.sh PROGRAM WITHOUT_LIBRARY(0|1)
#
# WITHOUT_LIBRARY=0: the build links the library on purpose (under the
# sanitizers or for fuzzing, whose run times need it, with exceptions, or
# unoptimised): exits 77.
set -euo pipefail
program=$1
without_library=$2
export LC_ALL=C

if [ "$without_library" != 1 ]; then
  echo "check_terminal_libraries: this build links the C++ library on purpose (sanitizers, fuzzing, exceptions or -O0)"
  exit 77
fi
for tool in readelf nm; do
  command -v "$tool" >/dev/null || { echo "check_terminal_libraries: $tool is not installed"; exit 77; }
done

status=0
needed="$(readelf --dynamic --wide "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')"
echo "check_terminal_libraries: $(basename "$program") needs: $(paste -sd' ' <<<"$needed")"
libraries="$(grep -E '^lib(stdc\+\+|gcc_s)\.' <<<"$needed" || true)"
if [ -n "$libraries" ]; then
  echo "check_terminal_libraries: the program needs at run time: $(paste -sd' ' <<<"$libraries")" >&2
  status=1
fi

# "name@VERSION" of every symbol the program takes from a shared library.
taken="$(nm --dynamic --undefined-only --with-symbol-versions "$program" |
  awk '{print $NF}' | grep -E '@(GLIBCXX|CXXABI|GCC)_' || true)"
if [ -n "$taken" ]; then
  echo "check_terminal_libraries: symbols of the C++ library or libgcc_s:" >&2
  c++filt <<<"$taken" | sed 's/^/  /' >&2
  status=1
fi

# The full symbol table (nothing where the program is stripped).
copied="$(nm --defined-only "$program" 2>/dev/null | awk '{print $NF}' |
  grep -Ex '_ZSt9terminatev|__gxx_personality_v0' || true)"
if [ -n "$copied" ]; then
  echo "check_terminal_libraries: the program carries a copy of the C++ library:" \
    "$(c++filt <<<"$copied" | paste -sd' ')" >&2
  status=1
fi
exit $status
