# Cross build for the console's ARM920T (ARMv4T, no floating-point unit) with
# any arm-linux-* cross compiler.
#
#   TALUSFALL_ARM_PREFIX   the compiler's prefix (default arm-linux-gnueabi-,
#                          Debian's g++-arm-linux-gnueabi)
#   TALUSFALL_ARM_SYSROOT  the folder holding SDL, SDL_mixer and SDL_ttf with
#                          their .pc files (lib/pkgconfig); see
#                          tools/gp2x/make-sysroot.sh
#   TALUSFALL_ARM_LIBC     the C library's root, for running ARM programs under
#                          qemu (default /usr/<target>, where Debian puts it)
#   TALUSFALL_ARM_QEMU_CPU the processor qemu emulates (default arm926: Debian's
#                          armel C library needs ARMv5TE)

set(TALUSFALL_ARM_PREFIX "arm-linux-gnueabi-" CACHE STRING "Prefix of the ARM cross compiler's tools")
set(TALUSFALL_ARM_SYSROOT "" CACHE PATH "Folder holding the console's libraries and their .pc files")
string(REGEX REPLACE "-$" "" _talusfall_arm_target "${TALUSFALL_ARM_PREFIX}")
set(TALUSFALL_ARM_LIBC "/usr/${_talusfall_arm_target}" CACHE PATH "Root of the ARM C library, for qemu")
set(TALUSFALL_ARM_QEMU_CPU "arm926" CACHE STRING "Processor that qemu emulates for ARM programs")

# try_compile projects read this file again: hand them the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES
  TALUSFALL_ARM_PREFIX TALUSFALL_ARM_SYSROOT TALUSFALL_ARM_LIBC TALUSFALL_ARM_QEMU_CPU)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER ${TALUSFALL_ARM_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${TALUSFALL_ARM_PREFIX}g++)
set(CMAKE_AR ${TALUSFALL_ARM_PREFIX}ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${TALUSFALL_ARM_PREFIX}ranlib CACHE FILEPATH "Archive indexer")
set(CMAKE_STRIP ${TALUSFALL_ARM_PREFIX}strip CACHE FILEPATH "Strip")

set(_talusfall_arm_cpu "-march=armv4t -mtune=arm920t -mfloat-abi=soft")
set(CMAKE_C_FLAGS_INIT "${_talusfall_arm_cpu}")
set(CMAKE_CXX_FLAGS_INIT "${_talusfall_arm_cpu}")

# Libraries and headers from the sysroot and the compiler's own C library only;
# programs (pkg-config, bash, qemu) from this machine.
set(CMAKE_FIND_ROOT_PATH ${TALUSFALL_ARM_SYSROOT} ${TALUSFALL_ARM_LIBC})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the sysroot's .pc files and nothing of this machine's.
if(TALUSFALL_ARM_SYSROOT)
  set(ENV{PKG_CONFIG_LIBDIR} "${TALUSFALL_ARM_SYSROOT}/lib/pkgconfig")
else()
  set(ENV{PKG_CONFIG_LIBDIR} "/nonexistent")
endif()
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# ARM programs (tests, test discovery) run under user-mode qemu; no binfmt
# handler is needed.
find_program(TALUSFALL_QEMU_ARM qemu-arm)
if(TALUSFALL_QEMU_ARM)
  set(CMAKE_CROSSCOMPILING_EMULATOR
    ${TALUSFALL_QEMU_ARM} -cpu ${TALUSFALL_ARM_QEMU_CPU} -L ${TALUSFALL_ARM_LIBC})
endif()
