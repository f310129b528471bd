# The GP2X console: buttons come from joystick 0, and at EXIT the game hands the
# console back to its launcher.
set(TALUSFALL_LAUNCHER_DIR "/usr/gp2x" CACHE STRING
  "Directory the launcher is started from at exit")
set(TALUSFALL_LAUNCHER_PATH "/usr/gp2x/gp2xmenu" CACHE STRING
  "Launcher program that replaces the game at exit")

file(GLOB TALUSFALL_GP2X_SOURCES CONFIGURE_DEPENDS ${TALUSFALL_PLATFORM_DIR}/gp2x/*.cpp)
target_sources(talusfall_core PRIVATE ${TALUSFALL_GP2X_SOURCES}
  ${TALUSFALL_JOYSTICK_SOURCES} ${TALUSFALL_PLAIN_DEVICE_SOURCES} ${TALUSFALL_NATIVE_MEDIA_SOURCES})
target_compile_definitions(talusfall_core PRIVATE
  TALUSFALL_LAUNCHER_DIR="${TALUSFALL_LAUNCHER_DIR}"
  TALUSFALL_LAUNCHER_PATH="${TALUSFALL_LAUNCHER_PATH}")

# The console's firmware ships no SDL of its own: link everything in, the test
# programs too, so that they run the code the console gets. The console's
# launcher runs programs ending in .gpe; the linker map tells what makes up the
# game's binary.
if(CMAKE_CROSSCOMPILING)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -static")
  set_target_properties(talusfall PROPERTIES SUFFIX .gpe)
  target_link_options(talusfall PRIVATE -Wl,-Map=$<TARGET_FILE:talusfall>.map)
endif()

# The console's package, one folder for the SD card: the launcher starts the
# game from its own folder, where the game finds its data/.
install(TARGETS talusfall RUNTIME DESTINATION talusfall)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data DESTINATION talusfall)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/gp2x/README.txt DESTINATION talusfall)
