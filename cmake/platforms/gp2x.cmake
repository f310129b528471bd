# The GP2X handheld: buttons come from joystick 0, and at EXIT the game hands the
# console back to its launcher.
set(TALUSFALL_LAUNCHER_DIR "/usr/gp2x" CACHE STRING
  "Directory the launcher is started from at exit")
set(TALUSFALL_LAUNCHER_PATH "/usr/gp2x/gp2xmenu" CACHE STRING
  "Launcher program that replaces the game at exit")

file(GLOB TALUSFALL_GP2X_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/../../src/platform/gp2x/*.cpp)
target_sources(talusfall_core PRIVATE ${TALUSFALL_GP2X_SOURCES})
target_compile_definitions(talusfall_core PRIVATE
  TALUSFALL_LAUNCHER_DIR="${TALUSFALL_LAUNCHER_DIR}"
  TALUSFALL_LAUNCHER_PATH="${TALUSFALL_LAUNCHER_PATH}")

# The console's firmware ships no SDL of its own: link everything in.
if(CMAKE_CROSSCOMPILING)
  target_link_options(talusfall PRIVATE -static)
endif()
