# The Linux desktop: the keyboard stands in for the console's buttons, a pad on
# joystick 0 works beside it, and the game simply ends at EXIT.
file(GLOB TALUSFALL_DESKTOP_SOURCES CONFIGURE_DEPENDS ${TALUSFALL_PLATFORM_DIR}/desktop/*.cpp)
target_sources(talusfall_core PRIVATE ${TALUSFALL_DESKTOP_SOURCES}
  ${TALUSFALL_JOYSTICK_SOURCES} ${TALUSFALL_KEYBOARD_AND_PAD_SOURCES}
  ${TALUSFALL_WINDOWED_SOURCES} ${TALUSFALL_NATIVE_MEDIA_SOURCES})
# The window reaches sdl12-compat's SDL 2 beneath it through the loader.
target_link_libraries(talusfall_core PRIVATE ${CMAKE_DL_LIBS})
# The version --version prints (the tests compare against it too).
target_compile_definitions(talusfall_core PUBLIC TALUSFALL_VERSION="${PROJECT_VERSION}")

include(GNUInstallDirs)
# Where the program and its data go below the prefix: bin/ and
# share/talusfall/ unless set; the Debian package follows Debian's games
# policy with games/ and share/games/talusfall/.
set(TALUSFALL_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING
  "Folder of the program below the prefix")
set(TALUSFALL_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/talusfall" CACHE STRING
  "Folder below the prefix that holds the game's data/")
# The data folder of an installation at the configured prefix: the game's
# last place to look when neither ./data nor the data folder beside the
# program (the same layout, moved elsewhere) holds its data.
set(TALUSFALL_INSTALLED_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${TALUSFALL_INSTALL_DATADIR}")
file(RELATIVE_PATH TALUSFALL_DATA_BESIDE_PROGRAM "/prefix/${TALUSFALL_INSTALL_BINDIR}"
  "/prefix/${TALUSFALL_INSTALL_DATADIR}")
target_compile_definitions(talusfall_core PRIVATE
  TALUSFALL_INSTALLED_DATA_DIR="${TALUSFALL_INSTALLED_DATA_DIR}"
  TALUSFALL_DATA_BESIDE_PROGRAM="${TALUSFALL_DATA_BESIDE_PROGRAM}")

# Installation and the Debian package: packaging/desktop/.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/desktop/install.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/desktop/package.cmake)
# The handheld ports' binaries: packaging/handheld/.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/handheld/bundle.cmake)
