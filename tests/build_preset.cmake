# Builds the web page with the web preset (in build-web), for the tests
# that play it:  cmake -DSOURCE=<source dir> -P build_site.cmake
# On as many cores as CMAKE_BUILD_PARALLEL_LEVEL says, else the machine's,
# up to 8.
execute_process(COMMAND ${CMAKE_COMMAND} --preset web WORKING_DIRECTORY ${SOURCE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL})
  set(jobs $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
else()
  cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
  if(jobs GREATER 8)
    set(jobs 8)
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset web --parallel ${jobs}
                WORKING_DIRECTORY ${SOURCE} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
