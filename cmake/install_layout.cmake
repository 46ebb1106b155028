# Where an install puts things: GNU's folders under the prefix (the package
# preset sets CMAKE_INSTALL_BINDIR=games, as Debian places games), and
# manual pages compressed as Debian ships them.
include(GNUInstallDirs)
find_program(QV_GZIP gzip REQUIRED)

# qv_install_manual_page(PAGE COMPONENT): PAGE (a troff file of the current
# source folder, named NAME.SECTION) compressed into man<SECTION>; gzip -n
# leaves the name and time out, so the bytes depend on the page only.
function(qv_install_manual_page page component)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  set(packed ${CMAKE_CURRENT_BINARY_DIR}/man/${name}.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${page}
            ${CMAKE_CURRENT_BINARY_DIR}/man/${name}
    COMMAND ${QV_GZIP} -9nf ${CMAKE_CURRENT_BINARY_DIR}/man/${name}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${page}
    COMMENT "Compressing the manual page ${name}"
    VERBATIM)
  add_custom_target(manual_page_${name} ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section} COMPONENT ${component})
endfunction()
