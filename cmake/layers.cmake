# The layers as the build holds them. Each library is laid out as
# include/ (what other libraries see) and src/ (its sources and the headers
# only they see), each keeping the spelling the code writes
# ("console/console.h" is console/include/console/console.h):
#
#   add_library(qv_platform_pc STATIC src/platform/pc/pc_screen.cpp ...)
#   target_include_directories(qv_platform_pc PUBLIC include)
#   qv_private_headers(qv_platform_pc src)
#   target_link_libraries(qv_platform_pc PUBLIC qv_platform_interfaces ...)
#
# So a library sees its own headers and the public headers of what it
# links, nothing else, and an include across the layers names no file and
# fails to compile. The source root is on no library's include path.
#
# The private tree goes to the target's own sources alone, and to the tests
# and benchmarks: qv_test_includes(<target>) gives a test what the sources
# of every library see, the private trees among it, and the source root
# (for tests/support/). Nothing but a test or a benchmark calls it.
include_guard(GLOBAL)

function(qv_private_headers target dir)
  get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  target_include_directories(${target} PRIVATE "${dir}")
  set_property(GLOBAL APPEND PROPERTY QV_LIBRARIES_WITH_PRIVATE_HEADERS ${target})
endfunction()

function(qv_test_includes target)
  get_property(libraries GLOBAL PROPERTY QV_LIBRARIES_WITH_PRIVATE_HEADERS)
  list(REMOVE_DUPLICATES libraries)
  set(trees "${PROJECT_SOURCE_DIR}")
  foreach(library IN LISTS libraries)
    list(APPEND trees "$<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>")
  endforeach()
  target_include_directories(${target} PRIVATE ${trees})
endfunction()
