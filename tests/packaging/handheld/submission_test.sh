#!/usr/bin/env bash
# The port as the collection's repository takes it, ports/talusfall/, held to
# the repository's rules: the manifest, a README with the controls and the
# thanks, a gameplay screenshot of at least 640x480, a one-game gameinfo.xml
# naming the launch script and a picture of the game's folder, the launch
# script and the game's folder named like the port's, and in it a licence for
# every bundled library and font. A copy missing one library's licence must
# be refused, so the licence rule is seen to bite.
#
#   submission_test.sh PACKAGE_DIR SOURCE_DIR SCRATCH_DIR
set -uo pipefail

package_dir=$(realpath "$1")
source_dir=$(realpath "$2")
scratch=$(mkdir -p "$3" && realpath "$3")
python=/usr/bin/python3

problems=0
problem() { echo "  $*"; problems=$((problems + 1)); }

# A field of port.json (FIELD a Python expression on the parsed manifest).
manifest() {
  "$python" -c 'import json, sys; m = json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' \
    "$port/port.json" "$1"
}
# A field of the one game in gameinfo.xml.
game_info() {
  "$python" -c 'import sys, xml.etree.ElementTree as t
games = t.parse(sys.argv[1]).getroot().findall("game")
print(games[0].findtext(sys.argv[2], "") if len(games) == 1 else "")' "$port/gameinfo.xml" "$1"
}

check_files() {
  local file
  for file in port.json README.md screenshot.png gameinfo.xml; do
    [ -s "$port/$file" ] || problem "no $file"
  done
  "$python" -c 'import json, sys; json.load(open(sys.argv[1]))' "$port/port.json" 2>/dev/null ||
    problem "port.json is not JSON"
  for file in $(manifest '" ".join(m["items"])'); do
    [ -e "$port/$file" ] || problem "port.json installs $file, which is not there"
  done
  [ -d "$port/$(basename "$port")" ] || problem "no game folder named like the port, $(basename "$port")/"
  local scripts=("$port"/*.sh)
  [ "${scripts[*]}" = "$port/$(manifest 'm["attr"]["title"]').sh" ] ||
    problem "the one launch script is not named after the title"
}

check_manifest() {
  local field arch
  for field in title desc inst porter genres arch min_glibc; do
    [ -n "$(manifest "m['attr'].get('$field') or ''")" ] || problem "port.json has no $field"
  done
  grep -Eq '^[0-9]+\.[0-9]+$' <<<"$(manifest 'm["attr"]["min_glibc"]')" || problem "min_glibc is no version"
  for arch in $(manifest '" ".join(m["attr"]["arch"])'); do
    [ -x "$port/talusfall/talusfall.$arch" ] || problem "port.json names $arch and there is no binary for it"
  done
}

check_readme() {
  grep -q '^## Controls' "$port/README.md" || problem "README.md gives no controls"
  grep -q '^## Thanks' "$port/README.md" || problem "README.md thanks no one"
}

check_screenshot() {
  local width height shot
  read -r width height <<<"$(identify -format '%w %h' "$port/screenshot.png" 2>/dev/null)"
  if [ "${width:-0}" -lt 640 ] || [ "${height:-0}" -lt 480 ]; then
    problem "screenshot.png is ${width:-?}x${height:-?}, under 640x480"
  fi
  for shot in intro menu; do
    if [ "$(compare -metric AE "$port/screenshot.png" "$source_dir/docs/screenshots/$shot.png" null: 2>&1)" = 0 ]; then
      problem "screenshot.png is the $shot screen, not play"
    fi
  done
}

check_game_info() {
  local image
  [ "$(game_info path)" = "./$(manifest 'm["attr"]["title"]').sh" ] || problem "gameinfo.xml's path is not the launch script"
  [ "$(game_info name)" = "$(manifest 'm["attr"]["title"]')" ] || problem "gameinfo.xml's name is not the title"
  [ "$(game_info desc)" = "$(manifest 'm["attr"]["desc"]')" ] || problem "gameinfo.xml's desc is not port.json's"
  grep -Eq '^[0-9]{8}T[0-9]{6}$' <<<"$(game_info releasedate)" || problem "gameinfo.xml's releasedate is not YYYYMMDDT000000"
  for field in developer publisher genre; do
    [ -n "$(game_info $field)" ] || problem "gameinfo.xml has no $field"
  done
  image=$(game_info image)
  [[ "$image" == ./talusfall/* ]] && [ -f "$port/$image" ] || problem "gameinfo.xml's image '$image' is no picture in the game's folder"
}

# Every bundled library and font, as found in the game's folder, is named in
# licenses/README with a licence text beside it; so is the game itself.
check_licences() {
  local licenses="$port/talusfall/licenses" file name licence
  while IFS= read -r file; do
    name=$(basename "$file")
    [[ "$name" == *.ttf || "$name" == *.otf ]] && name=${file#"$port/talusfall/"}
    licence=$(sed -n "s|^$name: ||p" "$licenses/README" 2>/dev/null | head -n 1)
    [ -n "$licence" ] && [ -s "$licenses/$licence" ] || problem "$name has no licence in licenses/"
  done < <(find "$port/talusfall"/libs.* "$port/talusfall/data" -type f \( -name 'lib*.so*' -o -name '*.ttf' -o -name '*.otf' \))
  grep -q '^talusfall\.\*, data/: ' "$licenses/README" 2>/dev/null || problem "the game's own licence is not named"
}

check_submission() {
  port=$1
  problems=0
  check_files
  check_manifest
  check_readme
  check_screenshot
  check_game_info
  check_licences
  return $((problems == 0 ? 0 : 1))
}

failures=0
echo "-- the port as the collection's repository takes it"
if check_submission "$package_dir/ports/talusfall"; then
  echo "ok: ports/talusfall keeps the repository's rules"
else
  echo "FAILED: ports/talusfall breaks the repository's rules"
  failures=1
fi

damaged="$scratch/ports/talusfall"
rm -rf "$scratch/ports"
mkdir -p "$scratch/ports"
cp -r "$package_dir/ports/talusfall" "$scratch/ports/"
sed -i '/^libfreetype\.so\.6: /d' "$damaged/talusfall/licenses/README"
if check_submission "$damaged" >"$scratch/damaged.txt"; then
  echo "FAILED: a copy without FreeType's licence was taken"
  failures=1
elif grep -q 'libfreetype.so.6 has no licence' "$scratch/damaged.txt"; then
  echo "ok: a copy without FreeType's licence is refused"
else
  echo "FAILED: a copy without FreeType's licence was refused for another reason: $(cat "$scratch/damaged.txt")"
  failures=1
fi
exit "$failures"
