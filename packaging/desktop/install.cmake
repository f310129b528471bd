# What a desktop installation holds beside the game: its data, a menu entry,
# icons, AppStream metadata and a man page. `cmake --install` (or
# `make install PREFIX=...`) puts them under the prefix, DESTDIR honoured.
include(GNUInstallDirs)

set(TALUSFALL_APP_ID "net.velmaroth.talusfall" CACHE STRING
  "Reverse-DNS id of the game in its AppStream metadata")
set(TALUSFALL_HOMEPAGE "https://velmaroth.net/talusfall" CACHE STRING
  "Where the game is published; its screenshot is HOMEPAGE/screenshots/play.png")
set(TALUSFALL_RELEASE_DATE "2026-12-22")
# The data folder of an installation at the configured prefix: the game's
# last place to look when neither ./data nor ../share/talusfall beside the
# program holds its data.
set(TALUSFALL_INSTALLED_DATA_DIR "${CMAKE_INSTALL_FULL_DATADIR}/talusfall")
target_compile_definitions(talusfall_core PRIVATE
  TALUSFALL_INSTALLED_DATA_DIR="${TALUSFALL_INSTALLED_DATA_DIR}")

set(TALUSFALL_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
configure_file(${TALUSFALL_PACKAGING_DIR}/talusfall.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/packaging/${TALUSFALL_APP_ID}.metainfo.xml @ONLY)
configure_file(${TALUSFALL_PACKAGING_DIR}/talusfall.6.in
  ${PROJECT_BINARY_DIR}/packaging/talusfall.6 @ONLY)

install(TARGETS talusfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/talusfall)
install(FILES ${TALUSFALL_PACKAGING_DIR}/talusfall.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${TALUSFALL_PACKAGING_DIR}/icons/talusfall-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME talusfall.png)
endforeach()
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TALUSFALL_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/packaging/talusfall.6
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
