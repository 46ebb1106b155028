# Run by CPack after it has built the packages (CPACK_POST_BUILD_SCRIPTS):
# gives each member of each .deb (debian-binary, control.tar.*, data.tar.*)
# the mode 0644 in the package's ar headers. CPack writes there the modes
# of its own files, which the builder's umask chose, so that the same
# package would differ between builders otherwise.
#
# An ar archive is "!<arch>\n" and then, for each member, a header of 60
# ASCII bytes (its mode in the 8 from byte 40, its size in the 10 from byte
# 48) followed by its bytes, padded to an even length.
set(mode_file ${CMAKE_CURRENT_BINARY_DIR}/deb_member_mode)
file(WRITE ${mode_file} "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} end)
  set(at 8)
  while(at LESS end)
    math(EXPR size_at "${at} + 48")
    file(READ ${package} size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${size}" size)
    if(NOT size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${at}")
    endif()
    math(EXPR mode_at "${at} + 40")
    execute_process(COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
                    INPUT_FILE ${mode_file} COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR at "${at} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
