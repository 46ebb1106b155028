# Builds a preset of the other targets (web in build-web, dos in build-dos)
# for the tests that run what it makes:
#   cmake -DSOURCE=<source dir> -DPRESET=<web|dos> -P build_preset.cmake
# On as many cores as CMAKE_BUILD_PARALLEL_LEVEL says, else the machine's,
# up to 8.
execute_process(COMMAND ${CMAKE_COMMAND} --preset ${PRESET} WORKING_DIRECTORY ${SOURCE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(parallel)
if(NOT DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  if(jobs GREATER 8)
    set(jobs 8)
  endif()
  set(parallel --parallel ${jobs})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset ${PRESET} ${parallel}
                WORKING_DIRECTORY ${SOURCE} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
