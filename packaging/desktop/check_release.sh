#!/usr/bin/env bash
# The desktop release as a player gets it: builds the Debian package twice,
# from the tree and from a copy of it elsewhere, and compares the two; checks
# its name, dependencies, lintian's verdict and file list; installs it
# with apt into a clean Debian 12 root, plays and removes it there
# (check_clean_root.sh); installs into a scratch
# DESTDIR and validates the menu entry and the AppStream metadata there; then
# starts the installed game from another folder under a virtual X server and
# checks that its window is sized to the screen, has the icon, shows the
# intro text and is not black.
#
#   packaging/desktop/check_release.sh [OUTPUT_DIR]
#
# OUTPUT_DIR (default build/release-check) keeps the screenshot.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$(pwd)
output_dir=$(mkdir -p "${1:-build/release-check}" && realpath "${1:-build/release-check}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Both builds of the package date its files at the same moment: the commit's.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}"
make package >"$output_dir/package.log"
version=$(sed -n 's/^project(Talusfall VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="build/desktop-release/package/talusfall_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAILED: make package did not build $deb"; exit 1; }
echo "ok: $deb"

# The same source builds the same package, byte for byte: built again from a
# copy of the tree in another folder, with a build folder of its own.
copy="$scratch/same-source"
mkdir -p "$copy"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do if [ -e "$file" ]; then printf '%s\0' "$file"; fi; done |
  tar --null -T - -c | tar -x -C "$copy"
if make -C "$copy" package >"$output_dir/package-again.log" 2>&1 && cmp -s "$deb" "$copy/$deb"; then
  echo "ok: built again in another folder, the package is the same to the byte"
else
  fail "the package built again in another folder differs (or did not build): see $output_dir/package-again.log"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl1.2-compat-shim libc6 libsdl-mixer1.2 libsdl-ttf2.0-0; do
  [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
echo "ok: depends on $depends"

# No error, warning or info but two: the game's own font lives with its
# data, not in a font package or folder of its own.
if lintian --fail-on error,warning,info \
  --suppress-tags font-in-non-font-package,font-outside-font-dir \
  "$deb" >"$output_dir/lintian.log" 2>&1; then
  echo "ok: lintian"
else
  fail "lintian: $(grep -v '^running with root' "$output_dir/lintian.log")"
fi

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$scratch/files"
# Debian's games policy: the program in /usr/games, the data in /usr/share/games.
expected=(/usr/games/talusfall /usr/share/applications/talusfall.desktop
  /usr/share/man/man6/talusfall.6.gz /usr/share/doc/talusfall/copyright
  /usr/share/doc/talusfall/changelog.gz)
for file in data/*; do
  expected+=("/usr/share/games/talusfall/$file")
done
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/talusfall.png")
done
for file in "${expected[@]}"; do
  grep -qx "$file" "$scratch/files" || fail "the package lacks $file"
done
grep -q '^/usr/share/metainfo/.*\.metainfo\.xml$' "$scratch/files" ||
  fail "the package lacks its AppStream metadata"
echo "ok: the package holds the ${#expected[@]} files and the metadata"

# The licence, MIT, machine-readable in the package and in the metadata.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/talusfall/copyright >"$scratch/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$scratch/copyright" && grep -q '^License: Expat$' "$scratch/copyright" ||
  fail "the package's copyright is not a machine-readable MIT (Expat) one"
dpkg-deb --fsys-tarfile "$deb" | tar -xO --wildcards './usr/share/metainfo/*.metainfo.xml' |
  grep -q '<project_license>MIT</project_license>' || fail "the metadata names no MIT licence"
echo "ok: the licence, in the copyright and the metadata"

# A distribution's builder sets CI too: only the project's own CI makes the
# release build's warnings errors.
CI=true TALUSFALL_CI='' cmake --preset desktop-release -B "$scratch/distribution-build" \
  -DTALUSFALL_GAME_ONLY=ON >"$output_dir/distribution-build.log"
grep -q '^TALUSFALL_WARNINGS_AS_ERRORS:BOOL=\(OFF\)\?$' "$scratch/distribution-build/CMakeCache.txt" &&
  echo "ok: a distribution's build with CI set keeps warnings warnings" ||
  fail "the release build makes warnings errors whenever CI is set"

bash packaging/desktop/check_clean_root.sh "$deb" "$output_dir" || fail "the package in a clean root"

root="$scratch/root"
DESTDIR="$root" make install PREFIX=/usr/local >"$output_dir/install.log"
installed="$root/usr/local"
desktop-file-validate "$installed/share/applications/talusfall.desktop" &&
  echo "ok: desktop-file-validate" || fail "desktop-file-validate"
appstreamcli validate --no-net "$installed"/share/metainfo/*.metainfo.xml &&
  echo "ok: appstreamcli validate --no-net" || fail "appstreamcli validate"
for size in 16 32 48 64 128 256; do
  icon="$installed/share/icons/hicolor/${size}x${size}/apps/talusfall.png"
  geometry=$(identify -format '%wx%h' "$icon")
  [ "$geometry" = "${size}x${size}" ] || fail "the ${size} pixel icon is $geometry"
done
echo "ok: the icons are 16 to 256 pixels"

# Started from a folder with no data/ of its own, the game must find its
# data beside the installed program.
elsewhere="$scratch/elsewhere"
mkdir -p "$elsewhere"
cd "$elsewhere"
# On a 1280x1024 desktop the window is 3 times the console's screen.
bash "$source_dir/tests/support/with_virtual_x.sh" 1280x1024x24 \
  bash "$source_dir/packaging/desktop/check_installed_window.sh" "$installed/bin/talusfall" \
  "$output_dir" 3 || fail "the installed game in a window"
cd "$source_dir"
[ "$failures" -eq 0 ] && echo "ok: the desktop release" || exit 1
