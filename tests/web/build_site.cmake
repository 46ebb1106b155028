# Builds the web page with the web preset (in build-web), for the tests
# that play it:  cmake -DSOURCE=<source dir> -P build_site.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --preset web WORKING_DIRECTORY ${SOURCE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset web WORKING_DIRECTORY ${SOURCE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
