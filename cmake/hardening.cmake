# Compiler and linker flags of the native programs.
#
# Every build maps the source and build trees' paths out of what it
# compiles in (debugging information, __FILE__), so that two trees of one
# commit build the same bytes whatever their place.
#
# An optimised build (Release, RelWithDebInfo, MinSizeRel) is hardened as
# Debian hardens its packages: the stack protector, _FORTIFY_SOURCE, PIE,
# and full RELRO with BIND_NOW. The flags come from dpkg-buildflags where it
# is installed (with hardening=+all, so that a Debian builder's own
# DEB_*FLAGS_APPEND settings apply too), else the same flags written out.
# Its -g, -O and path maps are left to the build type and the maps above.
# The sanitizer and fuzzing builds keep their own instrumentation instead,
# and the WebAssembly build (cmake/wasm32-wasi.cmake) has none of this.
#
# The hardening is a target's, qv_hardening, which qv_no_exceptions (what
# the shipped programs' own code is built with) carries to every library
# and executable of the programs; the tests and what the build takes from
# the system are built as they are.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)

add_library(qv_hardening INTERFACE)
target_link_libraries(qv_no_exceptions INTERFACE qv_hardening)
option(QV_HARDENING "Harden the native programs of an optimised build (Debian's flags)" ON)
if(NOT QV_HARDENING OR QV_SANITIZE OR QV_FUZZ OR NOT qv_optimised_build)
  return()
endif()

# One of dpkg-buildflags' lists, without what the build type decides.
function(qv_debian_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${QV_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-g|^-O|^-f(file|debug|macro)-prefix-map=")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

find_program(QV_DPKG_BUILDFLAGS dpkg-buildflags)
if(QV_DPKG_BUILDFLAGS)
  qv_debian_flags(CPPFLAGS qv_cpp_flags)
  qv_debian_flags(CXXFLAGS qv_cxx_flags)
  qv_debian_flags(LDFLAGS qv_link_flags)
else()
  set(qv_cpp_flags -Wdate-time -D_FORTIFY_SOURCE=2)
  set(qv_cxx_flags -fstack-protector-strong -Wformat -Werror=format-security)
  set(qv_link_flags -Wl,-z,relro -Wl,-z,now)
endif()
# FORTIFY at level 3 where the compiler has it (GCC 12, clang 16): it also
# checks the sizes that are known only at run time.
if((CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
   OR (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 16))
  list(TRANSFORM qv_cpp_flags REPLACE "^-D_FORTIFY_SOURCE=2$" "-D_FORTIFY_SOURCE=3")
endif()
# The stack clash protector and the processor's control-flow protection
# (x86's CET, Arm's branch protection), where the compiler knows them and
# dpkg-buildflags did not already give them.
include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection -mbranch-protection=standard)
  string(MAKE_C_IDENTIFIER "qv_has${flag}" known)
  if(NOT "${qv_cxx_flags}" MATCHES "${flag}")
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      list(APPEND qv_cxx_flags ${flag})
    endif()
  endif()
endforeach()
target_compile_options(qv_hardening INTERFACE ${qv_cpp_flags} ${qv_cxx_flags})
target_link_options(qv_hardening INTERFACE ${qv_link_flags})
# Position-independent code, and executables linked as such (-pie).
set_target_properties(qv_hardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
string(JOIN " " qv_hardening ${qv_cpp_flags} ${qv_cxx_flags} ${qv_link_flags})
message(STATUS "Hardened (${CMAKE_BUILD_TYPE}): ${qv_hardening}, PIE")
