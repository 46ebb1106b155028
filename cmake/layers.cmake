# Layers that the build holds: a library compiles against include trees
# staged in the build directory, never against the source root, so that an
# include across the layers names a file that is not there and fails to
# compile. The spellings stay as the code writes them
# ("console/console_operations.h", "platform/posix/posix_platform.h"): each
# tree keeps the folders, with symbolic links to the headers.
#
#   qv_layer(<target> FOLDER <folder> [PUBLIC <header>...])
#
# FOLDER is the target's folder from the source root (game, platform/posix).
# The target's own sources see every header of that folder (its private
# tree, not the folders below it: they are libraries of their own). PUBLIC
# names the headers of the folder that other libraries include; they, with
# the headers of the folder that they include in turn, form the public
# tree, which goes to whatever links the target. An INTERFACE library has
# only the public tree. So a new library, say platform/pc/, is
#
#   add_library(qv_platform_pc STATIC pc_screen.cpp ...)
#   qv_layer(qv_platform_pc FOLDER platform/pc PUBLIC pc_screen.h)
#   target_link_libraries(qv_platform_pc PUBLIC qv_platform_api ...)
#
# and sees the headers of what it links and nothing else. Tests and
# benchmarks put the source root on their own include path: they may reach
# a library's private headers.
include_guard(GLOBAL)

# Links each header (a path from the source root) into the tree at `root`.
function(_qv_layer_stage root)
  foreach(header IN LISTS ARGN)
    get_filename_component(folder "${root}/${header}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${header}" "${root}/${header}" SYMBOLIC COPY_ON_ERROR)
  endforeach()
endfunction()

function(qv_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "FOLDER" "PUBLIC")
  if(NOT ARG_FOLDER OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "qv_layer(${target} FOLDER <folder> [PUBLIC <header>...])")
  endif()
  set(source "${PROJECT_SOURCE_DIR}")
  set(trees "${CMAKE_BINARY_DIR}/layers/${target}")
  # Staged anew at each configure, so that a header no longer public is gone.
  file(REMOVE_RECURSE "${trees}")

  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    # A header added to the folder reruns the configure step.
    file(GLOB own CONFIGURE_DEPENDS RELATIVE "${source}" "${source}/${ARG_FOLDER}/*.h")
    if(own)
      _qv_layer_stage("${trees}/private" ${own})
      target_include_directories(${target} PRIVATE "${trees}/private")
    endif()
  endif()

  # The public headers and, from the same folder, what they include.
  set(public)
  set(pending)
  foreach(header IN LISTS ARG_PUBLIC)
    list(APPEND pending "${ARG_FOLDER}/${header}")
  endforeach()
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST public)
      continue()
    endif()
    if(NOT EXISTS "${source}/${header}")
      message(FATAL_ERROR "qv_layer(${target}): no header ${header}")
    endif()
    list(APPEND public "${header}")
    # An include added to a public header reruns the configure step.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}/${header}")
    file(STRINGS "${source}/${header}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
      get_filename_component(folder "${included}" DIRECTORY)
      if(folder STREQUAL ARG_FOLDER)
        list(APPEND pending "${included}")
      endif()
    endforeach()
  endwhile()
  if(public)
    _qv_layer_stage("${trees}/public" ${public})
    # The target's own sources have the whole folder already.
    target_include_directories(${target} INTERFACE "${trees}/public")
  endif()
endfunction()

# A library laid out as include/ (what other libraries see) and src/ (its
# sources and the headers only they see), each keeping the spelling the
# code writes ("console/console.h" is include/console/console.h):
#
#   target_include_directories(<target> PUBLIC include)
#   qv_private_headers(<target> src)
#
# The private tree goes to the target's own sources alone, and to the tests
# and benchmarks, which qv_test_includes(<target>) lets reach every
# library's private headers (and the source root, for tests/support/).
# Nothing but a test or a benchmark calls it.
function(qv_private_headers target dir)
  get_filename_component(dir "${dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  target_include_directories(${target} PRIVATE "${dir}")
  set_property(GLOBAL APPEND PROPERTY QV_PRIVATE_TREES "${dir}")
endfunction()

function(qv_test_includes target)
  get_property(trees GLOBAL PROPERTY QV_PRIVATE_TREES)
  list(REMOVE_DUPLICATES trees)
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}" ${trees})
endfunction()
