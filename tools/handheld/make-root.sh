#!/usr/bin/env bash
# Makes a root folder of Debian's packages for one architecture of the
# handhelds, without installing anything on this machine:
#
#   make-root.sh SUITE ARCH KIND DESTINATION
#
#   SUITE bullseye (Debian 11, glibc 2.31, SDL2 2.0.14: what the port is
#         built against, so that old firmware runs it) or bookworm (Debian 12)
#   ARCH  arm64, armhf or amd64 (Debian's names)
#   KIND  toolchain the suite's GCC for ARCH (a cross compiler, or the native
#                   one for amd64), this machine's binutils beside it
#         sysroot   what the game is built against and its tests run on: the
#                   C and C++ libraries, SDL2, SDL_ttf and GoogleTest;
#                   sdl12-compat built from a newer Debian's source (Debian 11
#                   has none), and SDL_mixer 1.2 rebuilt from Debian's
#                   source as a shared library that plays WAV only (Debian's
#                   own needs 69 libraries for music the game never plays)
#         firmware  what a handheld's firmware can be counted on to hold: the
#                   C and C++ libraries, SDL2 and libudev, with what they need
#
# apt runs with a configuration of its own (tools/private-apt.sh), resolves the
# packages' closure itself, and only downloads; every .deb is unpacked with
# dpkg-deb -x and absolute symlinks are made relative, so that the folder works
# wherever it lies (qemu -L, --sysroot). The root is made anew only when this
# recipe changes; the package lists and downloads are kept. Two runs for the
# same DESTINATION wait for each other. Builds run JOBS compiles at once (all
# the cores unless make passes it). Prints the root.
set -Eeuo pipefail

suite=$1
target_arch=$2
kind=$3
destination=$(mkdir -p "$4" && realpath "$4")
tools_dir=$(dirname "$(realpath "$0")")
source_dir=$(realpath "$tools_dir/../..")
root="$destination/$kind"
work="$destination/work-$kind"

case "$suite" in
  bullseye) apt_suites="bullseye bullseye-updates" ;;
  bookworm) apt_suites="bookworm bookworm-updates" ;;
  *) echo "make-root: unknown suite '$suite' (bullseye or bookworm)" >&2; exit 2 ;;
esac
case "$target_arch" in
  arm64) triplet=aarch64-linux-gnu compiler_suffix=-aarch64-linux-gnu ;;
  armhf) triplet=arm-linux-gnueabihf compiler_suffix=-arm-linux-gnueabihf ;;
  amd64) triplet=x86_64-linux-gnu compiler_suffix= ;;
  *) echo "make-root: unknown architecture '$target_arch' (arm64, armhf or amd64)" >&2; exit 2 ;;
esac
# The compilers run here: their packages are this machine's architecture, and
# the sources of newer releases serve sdl12-compat.
apt_arch=$target_arch
apt_dir="$destination/apt"
case "$kind" in
  toolchain) packages="g++-10$compiler_suffix" apt_arch=amd64 apt_dir="$destination/apt-host" ;;
  # libsdl-ttf2.0-dev brings the suite's SDL 1.2 along; sdl12-compat replaces it.
  # Debian 11's GoogleTest package names GoogleMock's library in its CMake
  # files without holding it. SDL2 opens libudev itself to find the pads, and
  # Debian 11's crashes shutting its joysticks down without it.
  sysroot) packages="libc6-dev libstdc++6 libsdl2-2.0-0 libudev1 libsdl-ttf2.0-dev libgtest-dev libgmock-dev"
    apt_source_suites="bookworm trixie" ;;
  firmware) packages="libc6 libstdc++6 libsdl2-2.0-0 libudev1" ;;
  *) echo "make-root: unknown kind '$kind' (toolchain, sysroot or firmware)" >&2; exit 2 ;;
esac
if [ "$kind" != firmware ] && [ "$suite" != bullseye ]; then
  echo "make-root: the port is built with Debian 11's packages only (bullseye)" >&2
  exit 2
fi

# The sysroot and the firmware share the destination's package lists; the
# toolchain, made from within a sysroot's run, has lists of its own.
if [ "$kind" = toolchain ]; then
  exec 9>"$destination/.toolchain.lock"
else
  exec 9>"$destination/.lock"
fi
flock 9

# What apt, configure and make print goes to a log; only the stages, and the
# log's end on a failure, reach the terminal.
log_file="$destination/make-root-$kind.log"
exec 3>&2 2>>"$log_file"
trap 'echo "make-root: failed; the end of $log_file:" >&3; tail -n 40 "$log_file" >&3' ERR
log() { echo "make-root: $*" >&3; }

# shellcheck source=tools/private-apt.sh
source "$tools_dir/../private-apt.sh"

recipe="$(cat "$0" "$tools_dir/../private-apt.sh" "$source_dir/cmake/toolchains/debian-cross.cmake" |
  sha256sum | cut -d' ' -f1) $suite $target_arch $kind"
if [ "$(cat "$root/.recipe" 2>/dev/null)" = "$recipe" ]; then
  echo "$root"
  exit 0
fi

prepare_apt() {
  [ -f "$apt_dir/updated" ] || log "reading Debian's $suite $apt_arch package lists into $apt_dir"
  prepare_private_apt
}

# Downloads the closure of PACKAGES and unpacks each .deb into the root but
# those whose names match SKIPPED (an extended regular expression).
fetch_packages() {
  local skipped=$1 debs="$destination/debs-$kind" deb
  prepare_apt
  log "fetching Debian's $suite $apt_arch packages for the $kind"
  mkdir -p "$debs/partial"
  # shellcheck disable=SC2086  # the package list is split on purpose
  private_apt install --download-only -y --no-install-recommends \
    -o Dir::Cache::archives="$debs" $packages >&2
  rm -rf "$root"
  mkdir -p "$root/var/lib/dpkg/info"
  for deb in "$debs"/*.deb; do
    if [ -n "$skipped" ] && [[ "$(basename "$deb")" =~ ^($skipped)_ ]]; then
      continue
    fi
    dpkg-deb -x "$deb" "$root"
    if [ "$kind" = sysroot ]; then
      dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's,^\.,,' \
        >"$root/var/lib/dpkg/info/$(dpkg-deb -f "$deb" Package).list"
    fi
  done
}

# Which package a library was built from, as dpkg keeps it, and the package's
# licence where Debian puts it: the port's bundle looks them up.
own_libraries() {
  local package=$1 source=$2 pattern=$3
  (cd "$root" && find "usr/lib/$triplet" -maxdepth 1 -name "$pattern" | sed 's,^,/,') \
    >"$root/var/lib/dpkg/info/$package.list"
  mkdir -p "$root/usr/share/doc/$package"
  cp "$source/debian/copyright" "$root/usr/share/doc/$package/copyright"
}

# A symlink to /usr/lib/... would leave the root for this machine's own files.
relative_symlinks() {
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
  done < <(find "$root" -type l -lname '/*' -print0)
}

# /lib a link to /usr/lib, as on firmware today: the loader's first look
# (/lib/TRIPLET) then finds every library of the root within it, and qemu -L
# never falls back to this machine's copy of the same path.
merge_usr() {
  cp -a "$root/lib/." "$root/usr/lib/"
  rm -rf "${root:?}/lib"
  ln -s usr/lib "$root/lib"
}

# The compiler without its own C library or binutils: the C library is the
# sysroot's, and the suite's binutils, unpacked, lack their private libopcodes,
# so a cross compiler's assembler and linker are this machine's.
make_toolchain() {
  fetch_packages 'libc6|libc6-dev|libc-dev-bin|linux-libc-dev|libcrypt1|libcrypt-dev|binutils(-[a-z0-9-]+)?|libbinutils|libctf0|libctf-nobfd0|libc6(-dev)?-[a-z0-9]+-cross|linux-libc-dev-[a-z0-9]+-cross'
  relative_symlinks
  if [ -n "$compiler_suffix" ]; then
    rm -rf "${root:?}/usr/$triplet/bin"
    ln -s "/usr/$triplet/bin" "$root/usr/$triplet/bin"
  fi
  "$root/usr/bin/$triplet-g++-10" --version | head -n 1 >&2
}

# Source packages, fetched once into the work folder's sources.
fetch_source() {
  local package=$1
  mkdir -p "$work/sources"
  if ! ls "$work/sources/${package%%/*}"_*.dsc >/dev/null 2>&1; then
    log "fetching the source of $package"
    prepare_apt
    (cd "$work/sources" && private_apt source --download-only "$package" >&2)
  fi
  rm -rf "${work:?}/${package%%/*}"
  dpkg-source --no-check -x "$(ls -v "$work/sources/${package%%/*}"_*.dsc | tail -n 1)" \
    "$work/${package%%/*}" >&2
}

# Made first, or waited for, by a run of its own that reports to the terminal.
toolchain_root() {
  bash "$0" "$suite" "$target_arch" toolchain "$destination" 2>&3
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

# sdl12-compat from Debian's source package, built with the suite's compiler
# against its SDL2 headers (only the headers: SDL2 itself is loaded at run
# time), in place of the suite's classic SDL 1.2. Without its assertions: on
# SDL 2.0.14 its check of its own bookkeeping at SDL_Quit fails after a sound
# device would not open, and ends the game with status 42.
build_sdl12_compat() {
  local toolchain=$1 debs="$destination/debs-$kind"
  fetch_source sdl12-compat
  (cd "$debs" && private_apt download libsdl2-dev >&2)
  dpkg-deb -x "$(ls -v "$debs"/libsdl2-dev_*.deb | tail -n 1)" "$root"
  rm -f "$root/usr/lib/$triplet"/libSDL-1.2.so* "$root/usr/lib/$triplet"/libSDL.so \
    "$root/usr/lib/$triplet"/libSDL.a "$root/usr/lib/$triplet/pkgconfig/sdl.pc" "$root/usr/bin/sdl-config"
  log "building sdl12-compat for $triplet"
  cmake -S "$work/sdl12-compat" -B "$work/sdl12-compat-build" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/toolchains/debian-cross.cmake" \
    -DTALUSFALL_CROSS_TRIPLET="$triplet" -DTALUSFALL_CROSS_SYSROOT="$root" \
    -DTALUSFALL_CROSS_TOOLCHAIN="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-DSDL_ASSERT_LEVEL=0 \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$triplet" -DSDL12TESTS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_SDL2=ON -DSDL2_INCLUDE_DIRS="$root/usr/include/SDL2" >&2
  cmake --build "$work/sdl12-compat-build" --parallel "${JOBS:-$(nproc)}" >&2
  DESTDIR="$root" cmake --install "$work/sdl12-compat-build" >&2
  ln -sfn sdl12_compat.pc "$root/usr/lib/$triplet/pkgconfig/sdl.pc"
  own_libraries libsdl1.2-compat "$work/sdl12-compat" 'libSDL-1.2.so*'
}

# SDL_mixer 1.2 from Debian 12's source package (Debian's patches applied; the
# mirror here serves neither Debian 11's nor a newer one),
# with WAV as its only format; installed into the root's /usr like a package.
build_sdl_mixer() {
  local toolchain=$1 mixer_dir="$work/sdl-mixer1.2"
  fetch_source sdl-mixer1.2/bookworm
  # The 2012 tarball's config.sub knows no aarch64.
  cp /usr/share/misc/config.sub /usr/share/misc/config.guess "$mixer_dir/build-scripts/"
  write_sdl_config
  log "building SDL_mixer 1.2 (WAV only) for $triplet"
  (
    cd "$mixer_dir"
    env CC="$toolchain/usr/bin/$triplet-gcc-10 --sysroot=$root" CFLAGS="-O2" SDL_CONFIG="$work/sdl-config" \
      PKG_CONFIG_LIBDIR="$root/usr/lib/$triplet/pkgconfig" PKG_CONFIG_PATH= \
      ./configure --host="$triplet" --prefix=/usr --libdir="/usr/lib/$triplet" \
      --enable-shared --disable-static --disable-sdltest \
      --enable-music-wave --disable-music-cmd --disable-music-mod --disable-music-mod-shared \
      --disable-music-midi --disable-music-timidity-midi --disable-music-native-midi \
      --disable-music-fluidsynth-midi --disable-music-ogg --disable-music-flac \
      --disable-music-mp3 --disable-music-mp3-mad-gpl >&2
    make -j"${JOBS:-$(nproc)}" >&2
    make install DESTDIR="$root" >&2
  )
  rm -f "$root/usr/lib/$triplet"/libSDL_mixer*.la
  own_libraries libsdl-mixer1.2 "$mixer_dir" 'libSDL_mixer*'
}

case "$kind" in
  toolchain) make_toolchain ;;
  sysroot)
    toolchain=$(toolchain_root)
    mkdir -p "$work"
    fetch_packages 'libsdl1.2debian|libsdl1.2-dev'
    relative_symlinks
    build_sdl12_compat "$toolchain"
    build_sdl_mixer "$toolchain"
    ;;
  firmware)
    fetch_packages ''
    merge_usr
    relative_symlinks
    ;;
esac
echo "$recipe" >"$root/.recipe"
echo "$root"
