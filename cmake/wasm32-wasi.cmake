# Cross-compiles for the browser: WebAssembly with the WASI C library and
# libc++ for wasm32 (Debian's clang-19, lld-19, wasi-libc and
# libc++-19-dev-wasm32). C++ exceptions do not exist there.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
# The compiler check links a whole program, which needs no more than this.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(QV_WEB ON CACHE BOOL "Build the web page" FORCE)
