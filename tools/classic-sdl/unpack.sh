#!/usr/bin/env bash
# Unpacks classic SDL 1.2.15 (Debian's libsdl1.2debian, the library the console
# runs) into a private folder, without installing it, so that host programs can
# be run against it with LD_LIBRARY_PATH in place of sdl12-compat.
#
#   unpack.sh DESTINATION
#
# Prints the folder that holds libSDL-1.2.so.0. Does nothing when it is there.
set -euo pipefail

destination=$(mkdir -p "$1" && realpath "$1")
library_dir="$destination/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)"

if [ ! -e "$library_dir/libSDL-1.2.so.0" ]; then
  mkdir -p "$destination/debs"
  (cd "$destination/debs" && apt-get download libsdl1.2debian >/dev/null)
  for deb in "$destination"/debs/libsdl1.2debian_*.deb; do
    dpkg-deb -x "$deb" "$destination/root"
  done
fi
echo "$library_dir"
