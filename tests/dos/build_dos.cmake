# Builds the MS-DOS program with the dos preset (in build-dos), for the
# tests that run it:  cmake -DSOURCE=<source dir> -P build_dos.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --preset dos WORKING_DIRECTORY ${SOURCE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset dos WORKING_DIRECTORY ${SOURCE}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
