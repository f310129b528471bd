# `make package`: a Debian package of the installation, its dependencies the
# libraries the binary links, as dpkg-shlibdeps finds them, and sdl12-compat.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talusfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Talusfall developers <talusfall@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "climb the piles of falling rocks to the exit door")
# Lines of the extended description, wrapped for an 80-column apt show.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Rocks tumble down a mountain talus one at a time and pile up into steps;"
  "the climber hops onto the piles and climbs to the exit door high above."
  "A single-screen arcade game for the GP2X console, played on the desktop"
  "with the keyboard or a gamepad.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps names the classic SDL 1.2 for libSDL-1.2.so.0, and apt would
# install that: a 320x240 window and no gamepad layout. sdl12-compat's shim
# provides the same library and conflicts with the classic one, so naming it
# makes apt choose it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl1.2-compat-shim")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALUSFALL_HOMEPAGE})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
