# The MS-DOS package for players (target dos_package, part of the dos
# preset's build): quorvandelix-<version>-dos.zip in the build folder,
# written by make_dos_package.cmake with Info-ZIP's zip.
find_program(QV_ZIP zip)
if(NOT QV_ZIP)
  message(STATUS "zip not found: skipping the DOS package, dos_package (apt-get install zip)")
  return()
endif()

set(QV_DOS_ZIP ${PROJECT_BINARY_DIR}/quorvandelix-${PROJECT_VERSION}-dos.zip)
add_custom_command(
  OUTPUT ${QV_DOS_ZIP}
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DPROGRAM=$<TARGET_FILE:quorvand>
          -DVERSION=${PROJECT_VERSION} -DZIP=${QV_ZIP} -DOUTPUT=${QV_DOS_ZIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/make_dos_package.cmake
  DEPENDS quorvand ${PROJECT_SOURCE_DIR}/cmake/make_dos_package.cmake
          ${PROJECT_SOURCE_DIR}/packaging/dos/README.TXT.in
          ${PROJECT_SOURCE_DIR}/packaging/dos/QUORVAND.LSM.in ${PROJECT_SOURCE_DIR}/LICENSE
          ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Packing the MS-DOS program for players: quorvandelix-${PROJECT_VERSION}-dos.zip"
  VERBATIM)
add_custom_target(dos_package ALL DEPENDS ${QV_DOS_ZIP})
