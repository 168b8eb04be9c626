# What `make install` puts where (GNU layout under CMAKE_INSTALL_PREFIX, DESTDIR honoured):
# the binary in bin/, its drawing module in lib/overheat/, the text table in share/overheat/,
# the desktop menu entry and its icon, the manual page, and the documents a package
# carries. The Debian package moves the game to games/ and share/games/overheat/, as
# Debian's policy for games asks.
# The `uninstall` target removes what install_manifest.txt lists.
set(OVERHEAT_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(OVERHEAT_GENERATED ${CMAKE_BINARY_DIR}/packaging)
set(OVERHEAT_MAINTAINER "Overheat developers <maintainers@overheat.example>" CACHE STRING
    "Who answers for the package: its Debian Maintainer and its changelog's signature")
set(OVERHEAT_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/overheat CACHE STRING
    "Where the game's assets are installed, under the prefix")

# The game finds its assets from its own folder, so an install works under any prefix.
cmake_path(ABSOLUTE_PATH OVERHEAT_INSTALL_ASSETSDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE assets)
file(RELATIVE_PATH OVERHEAT_INSTALLED_ASSETS ${CMAKE_INSTALL_FULL_BINDIR} ${assets})
target_compile_definitions(overheat_platform PRIVATE OVERHEAT_INSTALLED_ASSETS="${OVERHEAT_INSTALLED_ASSETS}")
# The drawing module, private to the game, is found the same way.
set(OVERHEAT_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/overheat CACHE STRING
    "Where the game's desktop module is installed, under the prefix")
cmake_path(ABSOLUTE_PATH OVERHEAT_INSTALL_MODULEDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE moduledir)
file(RELATIVE_PATH OVERHEAT_INSTALLED_MODULE_DIR ${CMAKE_INSTALL_FULL_BINDIR} ${moduledir})
target_compile_definitions(overheat_desktop_loader PRIVATE OVERHEAT_INSTALLED_MODULE_DIR="${OVERHEAT_INSTALLED_MODULE_DIR}")

install(TARGETS overheat RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS overheat_desktop_module LIBRARY DESTINATION ${OVERHEAT_INSTALL_MODULEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${OVERHEAT_INSTALL_ASSETSDIR})
install(FILES ${OVERHEAT_PACKAGING}/overheat.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/web/shell/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME overheat.svg)

# The manual page and the Debian changelog are installed gzipped, as Debian wants them;
# -n keeps the time out of the archive so two builds give the same bytes.
find_program(GZIP gzip REQUIRED)
configure_file(${OVERHEAT_PACKAGING}/overheat.6.in ${OVERHEAT_GENERATED}/overheat.6 @ONLY)
add_custom_command(OUTPUT ${OVERHEAT_GENERATED}/overheat.6.gz
  COMMAND ${GZIP} -9nkf ${OVERHEAT_GENERATED}/overheat.6
  DEPENDS ${OVERHEAT_GENERATED}/overheat.6 VERBATIM)
add_custom_command(OUTPUT ${OVERHEAT_GENERATED}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md -DPACKAGE=overheat
          -DVERSION=${PROJECT_VERSION} "-DMAINTAINER=${OVERHEAT_MAINTAINER}"
          -DOUTPUT=${OVERHEAT_GENERATED}/changelog -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
  COMMAND ${GZIP} -9nkf ${OVERHEAT_GENERATED}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake VERBATIM)
add_custom_target(overheat_packaging_files ALL
  DEPENDS ${OVERHEAT_GENERATED}/overheat.6.gz ${OVERHEAT_GENERATED}/changelog.gz)
install(FILES ${OVERHEAT_GENERATED}/overheat.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${OVERHEAT_PACKAGING}/copyright
              ${OVERHEAT_GENERATED}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake
  VERBATIM)
