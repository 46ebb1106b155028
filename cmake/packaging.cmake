# Debian packages, made from the build tree with `cpack -G DEB`:
#  - quorvandelix: the terminal program and its manual page (install
#    component quorvandelix); it depends on what dpkg-shlibdeps finds (the
#    C library: the C++ runtime is linked in);
#  - quorvandelix-window, where the window program (target
#    quorvandelix-window) is built: the program, its desktop file and icons,
#    each installed with COMPONENT quorvandelix-window; it depends on the
#    package above, on the fonts-pc font and on what dpkg-shlibdeps finds.
# Included last, when every target is known.
set(QV_PACKAGE_MAINTAINER "Quorvandelix maintainers <maintainers@quorvandelix.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")

set(CPACK_PACKAGE_NAME quorvandelix)
set(CPACK_PACKAGE_VENDOR "Quorvandelix")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QV_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# The programs go in without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QV_PACKAGE_MAINTAINER}")

set(CPACK_COMPONENTS_ALL quorvandelix)
set(CPACK_DEBIAN_QUORVANDELIX_PACKAGE_NAME quorvandelix)
set(CPACK_DEBIAN_QUORVANDELIX_PACKAGE_SHLIBDEPS ON)
set(CPACK_COMPONENT_QUORVANDELIX_DESCRIPTION "number-guessing game for the text console
The machine draws four different digits; you have eight tries to name
them in the right order, told after each try how many stand in the
right place and how many elsewhere. Plays on a terminal, or from and
to files and pipes.")

if(TARGET quorvandelix-window)
  list(APPEND CPACK_COMPONENTS_ALL quorvandelix-window)
  set(CPACK_DEBIAN_QUORVANDELIX-WINDOW_PACKAGE_NAME quorvandelix-window)
  set(CPACK_DEBIAN_QUORVANDELIX-WINDOW_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_QUORVANDELIX-WINDOW_PACKAGE_DEPENDS
      "quorvandelix (= ${PROJECT_VERSION}), fonts-pc")
  set(CPACK_COMPONENT_QUORVANDELIX-WINDOW_DESCRIPTION "number-guessing game in a window of its own
The game of the package quorvandelix in a desktop window that shows the
PC's text screen, cell by cell in the PC's font.")
endif()

include(CPack)
