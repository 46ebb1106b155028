# Cross-compiles for MS-DOS: a .COM program, real-mode code from Debian's
# g++ with -m16 (a 386 or later, with a maths coprocessor) and its 32-bit
# headers (g++-multilib). No C or C++ library is linked: platform/dos
# supplies the few pieces that the compiler asks for, and its linker
# script writes the flat binary that DOS loads at 100h.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
# -m16: 16-bit code with 32-bit operand prefixes, assembled as .code16gcc.
# Nothing here may need a library at run time: no exceptions, no run-time
# type information, no unwind tables, no thread-safe statics, no stack
# protector or control-flow protection (all of which call into one).
set(CMAKE_CXX_FLAGS_INIT
    "-m16 -march=i386 -mpreferred-stack-boundary=2 -ffunction-sections -fdata-sections \
-fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-unwind-tables \
-fno-threadsafe-statics -fno-pic -fno-pie -fno-stack-protector -fcf-protection=none \
-U_FORTIFY_SOURCE")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -static -no-pie -Wl,--gc-sections -Wl,--build-id=none")
# The compiler check would link a whole program; a library is enough.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(QV_DOS ON CACHE BOOL "Build the MS-DOS program" FORCE)
