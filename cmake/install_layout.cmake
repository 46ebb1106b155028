# Where an install puts things: GNU's folders under the prefix (the package
# preset sets CMAKE_INSTALL_BINDIR=games, as Debian places games), and
# manual pages compressed as Debian ships them.
include(GNUInstallDirs)
# Folders that an install makes get these modes whatever the umask of the
# one who installs or packages (files have fixed modes already).
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
find_program(QV_GZIP gzip REQUIRED)

# qv_gzip_copy(SOURCE PACKED TARGET): PACKED (a path ending in .gz) made
# from SOURCE by TARGET, part of the default build: SOURCE is copied beside
# it and compressed with gzip -9n, which leaves the name and time out, so
# the bytes depend on SOURCE only.
function(qv_gzip_copy source packed target)
  string(REGEX REPLACE "\\.gz$" "" copy ${packed})
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${QV_GZIP} -9nf ${copy}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${packed})
endfunction()

# qv_install_manual_page(PAGE COMPONENT): PAGE (a troff file of the current
# source folder, named NAME.SECTION) compressed into man<SECTION>.
function(qv_install_manual_page page component)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  qv_gzip_copy(${CMAKE_CURRENT_SOURCE_DIR}/${page} ${packed} manual_page_${name})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
