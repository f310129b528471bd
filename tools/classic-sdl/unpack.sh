#!/usr/bin/env bash
# Unpacks classic SDL 1.2.15 (Debian's libsdl1.2debian, the library the console
# runs) into a private folder, without installing it, so that host programs can
# be run against it with LD_LIBRARY_PATH in place of sdl12-compat.
#
#   unpack.sh DESTINATION
#
# Prints the folder that holds libSDL-1.2.so.0. Does nothing when it is there.
# Two runs at once (two CI runs sharing the cache) take turns, and the folder
# appears only once whole.
set -euo pipefail

destination=$(realpath -m "$1")
library_dir="$destination/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -dumpmachine)"

if [ ! -e "$library_dir/libSDL-1.2.so.0" ]; then
  mkdir -p "$(dirname "$destination")"
  exec 9>"$destination.lock"
  flock 9
  if [ ! -e "$library_dir/libSDL-1.2.so.0" ]; then
    making=$(mktemp -d "$destination.making.XXXXXX")
    trap 'rm -rf "$making"' EXIT
    mkdir "$making/debs"
    # The cache may lie where apt's own download user cannot reach (root's home).
    (cd "$making/debs" && apt-get -o APT::Sandbox::User="$(id -un)" download libsdl1.2debian >/dev/null)
    for deb in "$making"/debs/libsdl1.2debian_*.deb; do
      dpkg-deb -x "$deb" "$making/root"
    done
    rm -rf "$destination"
    mv "$making" "$destination"
  fi
fi
echo "$library_dir"
