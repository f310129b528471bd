#!/usr/bin/env bash
# Lays out the handheld port as port collections install it, zips it, and lays
# it out again as the collection's repository takes a port:
#
#   OUTPUT/port/Talusfall.sh               the launch script
#   OUTPUT/port/talusfall/                 the game's folder:
#     talusfall.<arch>, libs.<arch>/       a stripped binary per architecture
#                                          and the libraries it brings along
#     licenses/                            the licence of each of those
#                                          libraries, of the game and its font
#     data/, port.json, screenshot.png, LICENSE, README.md
#   OUTPUT/talusfall.zip                   the zip of port/
#   OUTPUT/ports/talusfall/                the repository's form: port.json,
#                                          README.md, screenshot.png,
#                                          gameinfo.xml, Talusfall.sh and the
#                                          game's folder
#
#   make-port.sh SOURCE_DIR OUTPUT ARCH:BINARY:SYSROOT:TRIPLET...
#
# A binary brings along every library it needs, directly or through another,
# except those every device's firmware holds (the C and C++ libraries); SDL2
# is the device's own, which sdl12-compat loads at run time. Each library's
# licence is its Debian package's, the package found from the sysroot's file
# lists. Prints the size of each piece.
set -euo pipefail

source_dir=$(realpath "$1")
output=$(mkdir -p "$2" && realpath "$2")
shift 2
port="$output/port"
game_dir="$port/talusfall"

# What the firmware holds: the C library's parts and the C++ library.
on_device() {
  case "$1" in
    libc.so.* | libm.so.* | libdl.so.* | librt.so.* | libpthread.so.* | ld-linux*.so.* | \
      libstdc++.so.* | libgcc_s.so.*) return 0 ;;
  esac
  return 1
}

needed_libraries() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*Shared library: \[\(.*\)\]/\1/p'
}

# Copies the libraries BINARY needs (and theirs in turn) from SYSROOT into
# FOLDER, each under its soname, symlinks followed.
bundle_libraries() {
  local binary=$1 sysroot=$2 triplet=$3 folder=$4 library found dir
  local pending
  pending=$(needed_libraries "$binary")
  while [ -n "$pending" ]; do
    library=${pending%%$'\n'*}
    pending=$([ "$pending" = "$library" ] || echo "${pending#*$'\n'}")
    if on_device "$library" || [ -e "$folder/$library" ]; then
      continue
    fi
    found=
    for dir in "$sysroot/usr/lib/$triplet" "$sysroot/lib/$triplet"; do
      [ -e "$dir/$library" ] && found="$dir/$library" && break
    done
    if [ -z "$found" ]; then
      echo "make-port: $library, needed by $(basename "$binary"), is not in $sysroot" >&2
      exit 1
    fi
    cp -L "$found" "$folder/$library"
    add_licence "$library" "$sysroot" "$(realpath "$found")"
    chmod 644 "$folder/$library"
    "$triplet-strip" --strip-unneeded "$folder/$library"
    pending=$(printf '%s\n%s' "$pending" "$(needed_libraries "$folder/$library")" | sed '/^$/d')
  done
}

# The licence of the package that holds FILE (a library in SYSROOT), as
# licenses/PACKAGE.txt, and a line of licenses/README naming it for LIBRARY.
add_licence() {
  local library=$1 sysroot=$2 file=${3#"$2"} list package
  list=$(grep -lx -- "$file" "$sysroot"/var/lib/dpkg/info/*.list | head -n 1)
  package=$(basename "${list:-unknown}" .list)
  if [ ! -f "$sysroot/usr/share/doc/$package/copyright" ]; then
    echo "make-port: no package in $sysroot says it holds $file, so $library has no licence" >&2
    exit 1
  fi
  cp -L "$sysroot/usr/share/doc/$package/copyright" "$game_dir/licenses/$package.txt"
  grep -qx "$library: $package.txt" "$game_dir/licenses/README" 2>/dev/null ||
    echo "$library: $package.txt" >>"$game_dir/licenses/README"
}

rm -rf "$port" "$output/talusfall.zip" "$output/ports"
mkdir -p "$game_dir"
install -m 755 "$source_dir/packaging/handheld/Talusfall.sh" "$port/"
cp -r "$source_dir/data" "$game_dir/"
cp "$source_dir/packaging/handheld/port.json" "$source_dir/packaging/handheld/README.md" \
  "$source_dir/LICENSE" "$game_dir/"
cp "$source_dir/docs/screenshots/play.png" "$game_dir/screenshot.png"
# The game's code, data and font are all under its own licence.
mkdir -p "$game_dir/licenses"
cp "$source_dir/LICENSE" "$game_dir/licenses/talusfall.txt"
{
  echo "Each file of this port, and the licence it is under:"
  echo "talusfall.*, data/: talusfall.txt"
  (cd "$game_dir" && find data -name '*.ttf' | sort | sed 's/$/: talusfall.txt/')
} >"$game_dir/licenses/README"

for target in "$@"; do
  IFS=: read -r arch binary sysroot triplet <<<"$target"
  "$triplet-strip" -o "$game_dir/talusfall.$arch" "$binary"
  mkdir -p "$game_dir/libs.$arch"
  bundle_libraries "$game_dir/talusfall.$arch" "$sysroot" "$triplet" "$game_dir/libs.$arch"
done

(cd "$port" && zip -qr "$output/talusfall.zip" Talusfall.sh talusfall)

submission="$output/ports/talusfall"
mkdir -p "$submission"
cp -r "$port/Talusfall.sh" "$game_dir" "$submission/"
cp "$game_dir/port.json" "$game_dir/README.md" "$game_dir/screenshot.png" \
  "$source_dir/packaging/handheld/gameinfo.xml" "$submission/"

echo "The handheld port, in $port:"
for piece in "$port/Talusfall.sh" "$game_dir"/talusfall.* "$game_dir"/libs.* "$game_dir/data" \
  "$game_dir/screenshot.png" "$game_dir/licenses" "$port" "$output/talusfall.zip" "$submission"; do
  printf '  %-28s %9s bytes\n' "${piece#"$output"/}" "$(du -sb "$piece" | cut -f1)"
done
for folder in "$game_dir"/libs.*; do
  echo "  ${folder#"$game_dir"/}: $(cd "$folder" && echo *)"
done
