# What devices share, one list for each thing: a device's own CMake file names
# the lists it is made of, beside its own folder. Each list says which of
# src/platform/device.h's functions it gives.
set(TALUSFALL_COMMON_DIR ${TALUSFALL_PLATFORM_DIR}/common)

# Joystick 0 let go again, for each device's closeDevice: the console's
# buttons, a pad on the desktop and the page.
set(TALUSFALL_JOYSTICK_SOURCES ${TALUSFALL_COMMON_DIR}/joystick.cpp)

# The desktop's keys and pad layout, which the page shares: the tables its
# deviceButtonHeld and deviceButtonPress read.
set(TALUSFALL_KEYBOARD_AND_PAD_SOURCES
  ${TALUSFALL_COMMON_DIR}/keyboard_map.cpp
  ${TALUSFALL_COMMON_DIR}/pad_buttons.cpp
  ${TALUSFALL_COMMON_DIR}/pad_map.cpp)

# A game in a window, the desktop's or the page's canvas (startSdl), whose
# failures are said on standard error (reportProblem, startUpFailureStatus).
set(TALUSFALL_WINDOWED_SOURCES
  ${TALUSFALL_COMMON_DIR}/stderr_report.cpp
  ${TALUSFALL_COMMON_DIR}/windowed_start_up.cpp)

# A device whose screen is its own, the console's or the page's: no settings,
# icon or sizing (prepareDevice, deviceIconPath, prepareWindow,
# finishOpeningDisplay) and no options (runDeviceOptions, deviceRecordsReplays).
set(TALUSFALL_PLAIN_DEVICE_SOURCES ${TALUSFALL_COMMON_DIR}/plain_device.cpp)

# SDL's own libraries read the data files, colour keys and fonts
# (readFileBytes, closeDataFile, prepareCutSprite, registerFont): the desktop
# and the console.
file(GLOB TALUSFALL_NATIVE_MEDIA_SOURCES CONFIGURE_DEPENDS ${TALUSFALL_PLATFORM_DIR}/native/*.cpp)
