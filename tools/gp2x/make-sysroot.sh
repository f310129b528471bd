#!/usr/bin/env bash
# Builds the console's library sysroot from Debian's packages, without
# installing anything on this machine:
#   - classic SDL 1.2.15 and SDL_mixer 1.2.12, rebuilt from Debian's source
#     packages for ARM with only what the console uses (framebuffer and dummy
#     video, OSS and dummy audio, the Linux joystick; WAV sounds only), static;
#   - SDL_ttf 2.0 with FreeType and what FreeType needs, as the static archives
#     of Debian's armel packages;
#   - GoogleTest for the test programs, Debian's armel archives;
#   - .pc files naming every static archive, so that a plain pkg-config query
#     links the whole static set.
#
#   make-sysroot.sh DESTINATION [TOOLCHAIN_PREFIX]
#
# apt runs with a sources list, package lists and cache of its own under
# DESTINATION (copied from this machine's sources, with source indexes and the
# armel architecture added), so the system's apt set-up is left as it is and no
# foreign architecture is added to dpkg. Each stage is skipped when its result
# is there, so running it again costs nothing. Prints the sysroot's folder.
set -Eeuo pipefail

destination=$(mkdir -p "$1" && realpath "$1")
prefix=${2:-arm-linux-gnueabi-}
host=${prefix%-}
sysroot="$destination/sysroot"
work="$destination/work"
apt_dir="$destination/apt"
# The console's ARM920T: ARMv4T, no floating-point unit.
cpu_flags="-march=armv4t -mtune=arm920t -mfloat-abi=soft"
# As many compiles at once as the machine has cores, or JOBS (make passes it).
jobs=${JOBS:-$(nproc)}

# What apt, configure and make print goes to a log beside the sysroot; only
# the stages, and the log's end on a failure, reach the terminal.
log_file="$destination/make-sysroot.log"
exec 3>&2 2>>"$log_file"
trap 'echo "make-sysroot: failed; the end of $log_file:" >&3; tail -n 40 "$log_file" >&3' ERR
log() { echo "make-sysroot: $*" >&3; }

# --- apt of our own -----------------------------------------------------------

apt_arch=armel
# shellcheck source=tools/private-apt.sh
source "$(dirname "$0")/../private-apt.sh"

prepare_apt() {
  if [ ! -f "$apt_dir/updated" ]; then
    log "reading Debian's package lists into $apt_dir"
  fi
  prepare_private_apt
}

# --- SDL and SDL_mixer from source --------------------------------------------

# Unpacks Debian's source package (with Debian's patches applied) into work/.
# The configure scripts shipped in the sources are used as they are: Debian's
# changes to configure.in concern pkg-config detection, X11, Ogg Vorbis and
# sdl-config, none of which this build uses, so no autoreconf is needed.
unpack_source() {
  local package=$1 folder=$2
  if [ ! -d "$work/$folder" ]; then
    prepare_apt
    mkdir -p "$work/sources"
    log "fetching the source of $package"
    (cd "$work/sources" && private_apt source --download-only "$package" >&2)
    local dsc
    dsc=$(ls -v "$work/sources/${package}_"*.dsc | tail -n 1)  # the newest, should there be several
    dpkg-source --no-check -x "$dsc" "$work/$folder" >&2
  fi
}

cross_env() {
  env CC="${prefix}gcc" CXX="${prefix}g++" AR="${prefix}ar" RANLIB="${prefix}ranlib" \
    STRIP="${prefix}strip" CFLAGS="-O2 $cpu_flags" PKG_CONFIG_LIBDIR="$sysroot/lib/pkgconfig" \
    PKG_CONFIG_PATH= "$@"
}

build_sdl() {
  [ -f "$sysroot/lib/libSDL.a" ] && return
  unpack_source libsdl1.2 sdl
  log "building SDL 1.2 for $host"
  (
    cd "$work/sdl"
    cross_env ./configure --host="$host" --prefix="$sysroot" \
      --disable-shared --enable-static --disable-rpath \
      --enable-video-fbcon --enable-video-dummy --enable-oss --enable-dummyaudio \
      --enable-joystick --disable-cdrom \
      --disable-video-x11 --disable-video-directfb --disable-video-opengl \
      --disable-video-svga --disable-video-ggi --disable-video-aalib --disable-video-caca \
      --disable-video-vgl --disable-video-wscons --disable-video-ps2gs --disable-video-ps3 \
      --disable-video-qtopia --disable-video-picogui --disable-video-xbios \
      --disable-video-gem --disable-input-tslib \
      --disable-alsa --disable-esd --disable-pulseaudio --disable-arts --disable-nas \
      --disable-diskaudio --disable-mintaudio --disable-nasm --disable-altivec \
      --disable-loadso --disable-pth --enable-pthreads >&2
    make -j"$jobs" >&2
    make install >&2
  )
}

build_sdl_mixer() {
  [ -f "$sysroot/lib/libSDL_mixer.a" ] && return
  unpack_source sdl-mixer1.2 sdl-mixer
  log "building SDL_mixer 1.2 for $host"
  (
    cd "$work/sdl-mixer"
    cross_env ./configure --host="$host" --prefix="$sysroot" \
      --with-sdl-prefix="$sysroot" --disable-sdltest \
      --disable-shared --enable-static \
      --enable-music-wave --disable-music-cmd --disable-music-mod --disable-music-mod-shared \
      --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
      --disable-music-fluidsynth-midi --disable-music-ogg --disable-music-flac \
      --disable-music-mp3 --disable-music-mp3-mad-gpl >&2
    make -j"$jobs" >&2
    make install >&2
  )
}

# --- SDL_ttf, its dependencies and GoogleTest from Debian's armel archives ----

# Where Debian's armel packages keep their libraries.
armel_multiarch=arm-linux-gnueabi

# Downloads Debian's armel packages into work/NAME-debs and unpacks them into
# work/NAME-root.
fetch_armel() {
  local name=$1
  shift
  prepare_apt
  mkdir -p "$work/$name-debs"
  log "fetching Debian's armel $*"
  (cd "$work/$name-debs" && private_apt download "${@/%/:armel}" >&2)
  for deb in "$work/$name-debs"/*.deb; do
    dpkg-deb -x "$deb" "$work/$name-root"
  done
}

# The -dev packages whose static archives SDL_ttf needs: FreeType's own .pc
# file names zlib, libpng and brotli's decoder as what it was built with.
unpack_ttf() {
  [ -f "$sysroot/lib/libSDL_ttf.a" ] && return
  fetch_armel ttf libsdl-ttf2.0-dev libfreetype-dev libpng-dev zlib1g-dev libbrotli-dev
  mkdir -p "$sysroot/lib" "$sysroot/include/SDL"
  for archive in libSDL_ttf libfreetype libpng16 libz libbrotlidec libbrotlicommon; do
    cp "$work/ttf-root/usr/lib/$armel_multiarch/$archive.a" "$sysroot/lib/"
  done
  cp "$work/ttf-root/usr/include/SDL/SDL_ttf.h" "$sysroot/include/SDL/"
}

# GoogleTest for the test programs: its CMake package files find the archives
# relative to where they lie, so its tree is kept as it is.
unpack_gtest() {
  [ -d "$sysroot/lib/$armel_multiarch/cmake/GTest" ] && return
  fetch_armel gtest libgtest-dev
  mkdir -p "$sysroot/lib/$armel_multiarch" "$sysroot/include"
  cp -r "$work/gtest-root/usr/include/gtest" "$sysroot/include/"
  cp -r "$work/gtest-root/usr/lib/$armel_multiarch/." "$sysroot/lib/$armel_multiarch/"
}

# --- pkg-config files ------------------------------------------------------------

# Every static archive is named with -l: the sysroot holds no shared library,
# so pkg-config users and CMake (which looks each -l up) link these archives.
# Of the C library's own only threads are named, as -pthread (a -lpthread could
# be looked up as a shared library); g++ links the maths library by itself.
write_pc() {
  local name=$1 description=$2 version=$3 requires=$4 libs=$5 cflags=$6
  cat >"$sysroot/lib/pkgconfig/$name.pc" <<EOF
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $description (static, for the console)
Version: $version
Requires: $requires
Libs: $libs
Cflags: $cflags
EOF
}

write_pc_files() {
  mkdir -p "$sysroot/lib/pkgconfig"
  rm -f "$sysroot/lib/pkgconfig/SDL_mixer.pc" "$sysroot/lib/pkgconfig/sdl.pc"
  write_pc sdl "Simple DirectMedia Layer 1.2" 1.2.15 "" \
    "-L\${libdir} -lSDL -pthread" "-I\${includedir}/SDL -D_GNU_SOURCE=1 -D_REENTRANT"
  write_pc SDL_mixer "SDL_mixer 1.2, WAV only" 1.2.12 "sdl" \
    "-L\${libdir} -lSDL_mixer" "-I\${includedir}/SDL"
  write_pc SDL_ttf "SDL_ttf 2.0 with FreeType" 2.0.11 "sdl" \
    "-L\${libdir} -lSDL_ttf -lfreetype -lpng16 -lbrotlidec -lbrotlicommon -lz" \
    "-I\${includedir}/SDL"
}

# A sysroot made by another version of this script or for another toolchain is
# made anew; the downloads are kept.
recipe="$(cat "$0" "$(dirname "$0")/../private-apt.sh" | sha256sum | cut -d" " -f1) $prefix"
if [ -d "$sysroot" ] && [ "$(cat "$sysroot/.recipe" 2>/dev/null)" != "$recipe" ]; then
  log "the recipe changed: making the sysroot anew"
  rm -rf "$sysroot" "$work/sdl" "$work/sdl-mixer"
fi

build_sdl
build_sdl_mixer
unpack_ttf
unpack_gtest
write_pc_files
echo "$recipe" >"$sysroot/.recipe"
echo "$sysroot"
