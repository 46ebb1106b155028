# Cross-compiles for the browser: WebAssembly with the WASI C library and
# libc++ for wasm32 (Debian's clang-19, lld-19, wasi-libc and
# libc++-19-dev-wasm32). C++ exceptions do not exist there.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -flto=full")
# Optimised across the whole program at the link (about 1.5 kB less
# gzipped). Full, not thin: with thin units wasm-ld-19 loses the signature
# of a function whose address alone crosses units (the console's entry
# readers) and puts a stub that traps in its place. A signature mismatch,
# which wasm-ld otherwise only warns of, fails the link.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto=full -Wl,--fatal-warnings")
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
# The compiler check links a whole program, which needs no more than this.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(QV_WEB ON CACHE BOOL "Build the web page" FORCE)
