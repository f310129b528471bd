#!/usr/bin/env bash
# Makes a root folder of Debian's packages for one architecture of the
# handhelds, without installing anything on this machine:
#
#   make-root.sh ARCH KIND DESTINATION
#
#   ARCH  arm64, armhf or amd64 (Debian's names)
#   KIND  sysroot   what the game is built against and its tests run on: the
#                   C and C++ libraries, sdl12-compat, SDL2, SDL_ttf and
#                   GoogleTest, and SDL_mixer 1.2 rebuilt from Debian's
#                   source as a shared library that plays WAV only (Debian's
#                   own needs 69 libraries for music the game never plays)
#         firmware  what a handheld's firmware can be counted on to hold: the
#                   C and C++ libraries and SDL2, with what they need
#
# apt runs with a configuration of its own (tools/private-apt.sh), resolves the
# packages' closure itself, and only downloads; every .deb is unpacked with
# dpkg-deb -x and absolute symlinks are made relative, so that the folder works
# wherever it lies (qemu -L, --sysroot). The root is made anew only when this
# recipe changes; the package lists and downloads are kept. Prints the root.
set -Eeuo pipefail

apt_arch=$1
kind=$2
destination=$(mkdir -p "$3" && realpath "$3")
tools_dir=$(dirname "$(realpath "$0")")
root="$destination/$kind"
apt_dir="$destination/apt"
work="$destination/work"

case "$apt_arch" in
  arm64) triplet=aarch64-linux-gnu ;;
  armhf) triplet=arm-linux-gnueabihf ;;
  amd64) triplet=x86_64-linux-gnu ;;
  *) echo "make-root: unknown architecture '$apt_arch' (arm64, armhf or amd64)" >&2; exit 2 ;;
esac
case "$kind" in
  # libsdl1.2-compat-shim holds libSDL-1.2.so.0 itself; -dev brings headers.
  sysroot) packages="libc6-dev libstdc++6 libsdl1.2-compat libsdl1.2-compat-shim
    libsdl1.2-compat-dev libsdl2-2.0-0 libsdl-ttf2.0-dev libgtest-dev" ;;
  firmware) packages="libc6 libstdc++6 libsdl2-2.0-0" ;;
  *) echo "make-root: unknown kind '$kind' (sysroot or firmware)" >&2; exit 2 ;;
esac

# What apt, configure and make print goes to a log; only the stages, and the
# log's end on a failure, reach the terminal.
log_file="$destination/make-root-$kind.log"
exec 3>&2 2>>"$log_file"
trap 'echo "make-root: failed; the end of $log_file:" >&3; tail -n 40 "$log_file" >&3' ERR
log() { echo "make-root: $*" >&3; }

# shellcheck source=tools/private-apt.sh
source "$tools_dir/../private-apt.sh"

recipe="$(cat "$0" "$tools_dir/../private-apt.sh" | sha256sum | cut -d' ' -f1) $apt_arch $kind"
if [ "$(cat "$root/.recipe" 2>/dev/null)" = "$recipe" ]; then
  echo "$root"
  exit 0
fi

prepare_apt() {
  [ -f "$apt_dir/updated" ] || log "reading Debian's $apt_arch package lists into $apt_dir"
  prepare_private_apt
}

fetch_packages() {
  local debs="$destination/debs-$kind"
  prepare_apt
  log "fetching Debian's $apt_arch packages for the $kind"
  mkdir -p "$debs/partial"
  # shellcheck disable=SC2086  # the package list is split on purpose
  private_apt install --download-only -y --no-install-recommends \
    -o Dir::Cache::archives="$debs" $packages >&2
  rm -rf "$root"
  mkdir -p "$root"
  for deb in "$debs"/*.deb; do
    dpkg-deb -x "$deb" "$root"
  done
}

# A symlink to /usr/lib/... would leave the root for this machine's own files.
relative_symlinks() {
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
  done < <(find "$root" -type l -lname '/*' -print0)
}

# sdl-config as the mixer's configure asks it, answering for the root.
write_sdl_config() {
  cat >"$work/sdl-config" <<EOF
#!/bin/sh
case "\$1" in
  --version) echo 1.2.68 ;;
  --cflags) echo "-I$root/usr/include/SDL -D_GNU_SOURCE=1 -D_REENTRANT" ;;
  --libs) echo "-L$root/usr/lib/$triplet -lSDL" ;;
esac
EOF
  chmod +x "$work/sdl-config"
}

# SDL_mixer 1.2 from Debian's source package (Debian's patches applied), with
# WAV as its only format; installed into the root's /usr like a package.
build_sdl_mixer() {
  local source_dir="$work/sdl-mixer"
  rm -rf "$source_dir"
  prepare_apt
  mkdir -p "$work/sources"
  if ! ls "$work/sources"/sdl-mixer1.2_*.dsc >/dev/null 2>&1; then
    log "fetching the source of SDL_mixer 1.2"
    (cd "$work/sources" && private_apt source --download-only sdl-mixer1.2 >&2)
  fi
  dpkg-source --no-check -x "$(ls -v "$work/sources"/sdl-mixer1.2_*.dsc | tail -n 1)" "$source_dir" >&2
  # The 2012 tarball's config.sub knows no aarch64.
  cp /usr/share/misc/config.sub /usr/share/misc/config.guess "$source_dir/build-scripts/"
  write_sdl_config
  log "building SDL_mixer 1.2 (WAV only) for $triplet"
  (
    cd "$source_dir"
    env CC="$triplet-gcc --sysroot=$root" CFLAGS="-O2" SDL_CONFIG="$work/sdl-config" \
      PKG_CONFIG_LIBDIR="$root/usr/lib/$triplet/pkgconfig" PKG_CONFIG_PATH= \
      ./configure --host="$triplet" --prefix=/usr --libdir="/usr/lib/$triplet" \
      --enable-shared --disable-static --disable-sdltest \
      --enable-music-wave --disable-music-cmd --disable-music-mod --disable-music-mod-shared \
      --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
      --disable-music-fluidsynth-midi --disable-music-ogg --disable-music-flac \
      --disable-music-mp3 --disable-music-mp3-mad-gpl >&2
    make -j"$(nproc)" >&2
    make install DESTDIR="$root" >&2
  )
  rm -f "$root/usr/lib/$triplet"/libSDL_mixer*.la
}

fetch_packages
relative_symlinks
if [ "$kind" = sysroot ]; then
  build_sdl_mixer
fi
echo "$recipe" >"$root/.recipe"
echo "$root"
