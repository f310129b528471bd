# What a desktop installation holds beside the game: its data, a menu entry,
# icons, AppStream metadata, a man page, the copyright and the changelog. `cmake --install` (or
# `make install PREFIX=...`) puts them under the prefix, DESTDIR honoured, in
# the folders cmake/platforms/desktop.cmake sets, since the game looks there.

set(TALUSFALL_APP_ID "net.velmaroth.talusfall" CACHE STRING
  "Reverse-DNS id of the game in its AppStream metadata")
set(TALUSFALL_HOMEPAGE "https://velmaroth.net/talusfall" CACHE STRING
  "Where the game is published; its screenshot is HOMEPAGE/screenshots/play.png")
set(TALUSFALL_RELEASE_DATE "2026-12-22")

set(TALUSFALL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
configure_file(${TALUSFALL_PACKAGING_DIR}/talusfall.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${TALUSFALL_APP_ID}.metainfo.xml @ONLY)
configure_file(${TALUSFALL_PACKAGING_DIR}/talusfall.6.in
  ${PROJECT_BINARY_DIR}/packaging/talusfall.6 @ONLY)

# The man page and the changelog go out compressed, as Debian's policy has
# them; -n keeps the build reproducible.
set(TALUSFALL_COMPRESSED_DOCS)
foreach(doc ${PROJECT_BINARY_DIR}/packaging/talusfall.6 ${TALUSFALL_PACKAGING_DIR}/changelog)
  get_filename_component(name ${doc} NAME)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${name}.gz
    COMMAND gzip -9nc ${doc} > ${PROJECT_BINARY_DIR}/packaging/${name}.gz
    DEPENDS ${doc} VERBATIM)
  list(APPEND TALUSFALL_COMPRESSED_DOCS ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
endforeach()
add_custom_target(talusfall_compressed_docs ALL DEPENDS ${TALUSFALL_COMPRESSED_DOCS})
add_dependencies(talusfall talusfall_compressed_docs)

install(TARGETS talusfall RUNTIME DESTINATION ${TALUSFALL_INSTALL_BINDIR})
# A stripped install (the package's) drops the compilers' notes too, as
# Debian's own strip does.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TALUSFALL_INSTALL_BINDIR}/talusfall\")
endif()")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data DESTINATION ${TALUSFALL_INSTALL_DATADIR})
install(FILES ${TALUSFALL_PACKAGING_DIR}/talusfall.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${TALUSFALL_PACKAGING_DIR}/icons/talusfall-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME talusfall.png)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TALUSFALL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/packaging/talusfall.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence, machine-readable, and the changes of each release.
install(FILES ${TALUSFALL_PACKAGING_DIR}/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/talusfall)
