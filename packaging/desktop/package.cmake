# `make package`: a Debian package of the installation, its dependencies the
# libraries the binary links, as dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talusfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmaroth")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "climb the piles of falling rocks to the exit door")
set(CPACK_PACKAGE_DESCRIPTION "Rocks tumble down a mountain talus one at a time and pile up into \
steps; the climber hops onto the piles and climbs to the exit door high above. A single-screen \
arcade game for the GP2X handheld, played on the desktop with the keyboard or a gamepad.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TALUSFALL_HOMEPAGE})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
