# The Linux desktop: the keyboard stands in for the console's buttons, a pad on
# joystick 0 works beside it, and the game simply ends at EXIT.
file(GLOB TALUSFALL_DESKTOP_SOURCES CONFIGURE_DEPENDS ${TALUSFALL_PLATFORM_DIR}/desktop/*.cpp)
target_sources(talusfall_core PRIVATE ${TALUSFALL_DESKTOP_SOURCES}
  ${TALUSFALL_PLATFORM_DIR}/common/joystick.cpp
  ${TALUSFALL_PLATFORM_DIR}/common/keyboard_map.cpp
  ${TALUSFALL_PLATFORM_DIR}/common/pad_buttons.cpp
  ${TALUSFALL_PLATFORM_DIR}/common/pad_map.cpp
  ${TALUSFALL_PLATFORM_DIR}/common/stderr_report.cpp
  ${TALUSFALL_PLATFORM_DIR}/common/windowed_start_up.cpp)
# The window reaches sdl12-compat's SDL 2 beneath it through the loader.
target_link_libraries(talusfall_core PRIVATE ${CMAKE_DL_LIBS})
# The version --version prints (the tests compare against it too).
target_compile_definitions(talusfall_core PUBLIC TALUSFALL_VERSION="${PROJECT_VERSION}")

# SDL's own libraries read the data files, colour keys and fonts.
file(GLOB TALUSFALL_NATIVE_MEDIA_SOURCES CONFIGURE_DEPENDS ${TALUSFALL_PLATFORM_DIR}/native/*.cpp)
target_sources(talusfall_core PRIVATE ${TALUSFALL_NATIVE_MEDIA_SOURCES})

# Installation and the Debian package: packaging/desktop/.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/desktop/install.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/desktop/package.cmake)
# The handheld ports' binaries: packaging/handheld/.
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/handheld/bundle.cmake)
