# Flags for the fuzz build (QV_FUZZ=ON, CMAKE_CXX_COMPILER=clang++):
# every target of the project (qv_instrumentation, through qv_warnings) gets
# libFuzzer's coverage and the sanitizers, so the fuzz targets see the whole
# console.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "QV_FUZZ needs clang++ (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
endif()
target_compile_options(qv_instrumentation INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                       -fno-omit-frame-pointer -fno-sanitize-recover=undefined
                       ${qv_locals_on_the_stack})
target_link_options(qv_instrumentation INTERFACE -fsanitize=address,undefined)
# clang before 16 reports concepts as incomplete, and GNU's <expected>
# then hides std::expected although everything it needs is there.
if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  target_compile_options(qv_instrumentation INTERFACE -D__cpp_concepts=202002L
                         -Wno-macro-redefined)
endif()
