# Cross build with Debian 11's GCC 10 for one architecture against a sysroot of
# Debian's packages for it, both unpacked by tools/handheld/make-root.sh; the
# assembler and linker are this machine's binutils for that triplet.
#
#   TALUSFALL_CROSS_TRIPLET    the compiler's triplet: aarch64-linux-gnu,
#                              arm-linux-gnueabihf or x86_64-linux-gnu
#   TALUSFALL_CROSS_SYSROOT    the root holding that architecture's libraries
#   TALUSFALL_CROSS_TOOLCHAIN  the root holding the compiler (usr/bin/TRIPLET-g++-10)
#
# Compilers, libraries, headers and pkg-config look only into the sysroot, and
# the programs built are run (tests, test discovery) under user-mode qemu with
# the sysroot as their root.

set(TALUSFALL_CROSS_TRIPLET "aarch64-linux-gnu" CACHE STRING "Triplet of the Debian cross compiler")
set(TALUSFALL_CROSS_SYSROOT "" CACHE PATH "Root of the target architecture's Debian packages")
set(TALUSFALL_CROSS_TOOLCHAIN "" CACHE PATH "Root of the compiler's Debian packages")
foreach(_talusfall_root TALUSFALL_CROSS_SYSROOT TALUSFALL_CROSS_TOOLCHAIN)
  if(NOT IS_DIRECTORY "${${_talusfall_root}}")
    message(FATAL_ERROR "${_talusfall_root} '${${_talusfall_root}}' is no folder (make handheld-package makes the roots)")
  endif()
endforeach()

# try_compile projects read this file again: hand them the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TALUSFALL_CROSS_TRIPLET TALUSFALL_CROSS_SYSROOT
  TALUSFALL_CROSS_TOOLCHAIN)

string(REGEX MATCH "^[^-]+" _talusfall_cross_cpu "${TALUSFALL_CROSS_TRIPLET}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${_talusfall_cross_cpu})
set(CMAKE_SYSROOT ${TALUSFALL_CROSS_SYSROOT})

set(CMAKE_C_COMPILER ${TALUSFALL_CROSS_TOOLCHAIN}/usr/bin/${TALUSFALL_CROSS_TRIPLET}-gcc-10)
set(CMAKE_CXX_COMPILER ${TALUSFALL_CROSS_TOOLCHAIN}/usr/bin/${TALUSFALL_CROSS_TRIPLET}-g++-10)
set(CMAKE_AR ${TALUSFALL_CROSS_TRIPLET}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${TALUSFALL_CROSS_TRIPLET}-ranlib CACHE FILEPATH "Archive indexer")
set(CMAKE_STRIP ${TALUSFALL_CROSS_TRIPLET}-strip CACHE FILEPATH "Strip")

# Libraries, headers and CMake packages from the sysroot only; programs
# (pkg-config, bash, qemu, binutils) from this machine.
set(CMAKE_FIND_ROOT_PATH ${TALUSFALL_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees the sysroot's .pc files and nothing of this machine's, and
# prefixes the paths they name with the sysroot.
set(ENV{PKG_CONFIG_LIBDIR}
  "${TALUSFALL_CROSS_SYSROOT}/usr/lib/${TALUSFALL_CROSS_TRIPLET}/pkgconfig:${TALUSFALL_CROSS_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${TALUSFALL_CROSS_SYSROOT}")

# qemu names the 32-bit ARM "arm"; -L makes the sysroot the programs' root.
if(_talusfall_cross_cpu MATCHES "^arm")
  set(_talusfall_qemu_cpu arm)
else()
  set(_talusfall_qemu_cpu ${_talusfall_cross_cpu})
endif()
find_program(TALUSFALL_QEMU qemu-${_talusfall_qemu_cpu} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TALUSFALL_QEMU} -L ${TALUSFALL_CROSS_SYSROOT})
