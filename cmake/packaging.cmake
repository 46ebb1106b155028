# Debian packages, made from the build tree with `cpack -G DEB`:
#  - quorvandelix: the terminal program and its manual page (install
#    component quorvandelix); it depends on what dpkg-shlibdeps finds (the
#    C library, and the C++ library where the program links it: built
#    with exceptions or unoptimised);
#  - quorvandelix-window, where the window program (target
#    quorvandelix-window) is built: the program, its desktop file and icons,
#    each installed with COMPONENT quorvandelix-window; it depends on the
#    package above, on the fonts-pc font and on what dpkg-shlibdeps finds.
# Each carries the copyright file (DEP-5) and the changelog in its
# share/doc folder. The package preset puts the programs in /usr/games.
# With SOURCE_DATE_EPOCH set, two builds of one commit make the same bytes.
# Included last, when every target is known.
set(QV_PACKAGE_MAINTAINER "Quorvandelix maintainers <maintainers@quorvandelix.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")

set(CPACK_PACKAGE_NAME quorvandelix)
set(CPACK_PACKAGE_VENDOR "Quorvandelix")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
# The package's own folders (/usr, /usr/share ...) as Debian has them, not
# as the builder's umask would make them.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# The control files with Debian's modes, and the package's own members in
# its ar headers likewise, whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_member_modes.cmake)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# The programs go in without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QV_PACKAGE_MAINTAINER}")

# The copyright file: the template with the licences' texts in DEP-5's
# form (each line indented, a blank line as " .").
function(qv_dep5_text file first_line out)
  file(READ ${file} text)
  string(FIND "${text}" "${first_line}" start)
  string(SUBSTRING "${text}" ${start} -1 text)
  string(STRIP "${text}" text)
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text " ${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
qv_dep5_text(${PROJECT_SOURCE_DIR}/LICENSE "Permission is hereby granted" EXPAT_TEXT)
qv_dep5_text(${PROJECT_SOURCE_DIR}/platform/web/site/font-licence.txt
             "Attribution-ShareAlike 4.0 International" CC_BY_SA_TEXT)
set(qv_debian ${PROJECT_BINARY_DIR}/debian)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${qv_debian}/copyright @ONLY)
qv_gzip_copy(${PROJECT_SOURCE_DIR}/packaging/changelog ${qv_debian}/changelog.gz debian_changelog)

# qv_package_files(COMPONENT): the copyright file and changelog of a
# package, and, where the install strips (cpack), the .comment section (the
# compilers' names) of its program, named as the package, removed as
# Debian's strip removes it.
function(qv_package_files component)
  install(FILES ${qv_debian}/copyright ${qv_debian}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${component} COMPONENT ${component})
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${component}")
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"${installed}\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component})
endfunction()

set(CPACK_COMPONENTS_ALL quorvandelix)
qv_package_files(quorvandelix)
set(CPACK_DEBIAN_QUORVANDELIX_PACKAGE_NAME quorvandelix)
set(CPACK_DEBIAN_QUORVANDELIX_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_QUORVANDELIX_DESCRIPTION "number-guessing game for the text console
The machine draws four different digits; you have eight tries to name
them in the right order, told after each try how many stand in the
right place and how many elsewhere. Plays on a terminal, or from and
to files and pipes.")

if(TARGET quorvandelix-window)
  list(APPEND CPACK_COMPONENTS_ALL quorvandelix-window)
  qv_package_files(quorvandelix-window)
  set(CPACK_DEBIAN_QUORVANDELIX-WINDOW_PACKAGE_NAME quorvandelix-window)
  set(CPACK_DEBIAN_QUORVANDELIX-WINDOW_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_QUORVANDELIX-WINDOW_PACKAGE_DEPENDS
      "quorvandelix (= ${PROJECT_VERSION}), fonts-pc")
  set(CPACK_COMPONENT_QUORVANDELIX-WINDOW_DESCRIPTION "number-guessing game in a window of its own
The game of the package quorvandelix in a desktop window that shows the
PC's text screen, cell by cell in the PC's font.")
endif()

include(CPack)
