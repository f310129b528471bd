#!/usr/bin/env bash
# The handheld port where it will run: its zip unpacked and started as its
# launch script starts it, under qemu, in firmware-like roots (the C and C++
# libraries and SDL2 with what they need, nothing else) of Debian 11 (glibc
# 2.31, SDL2 2.0.14) and Debian 12. Each case is one way a player meets it:
#
#   Debian 11, joined folders, a stand-in port collection's control folder:
#     the kept replays reach their recorded states (once per architecture,
#     the longest thing here), every bundled library loads from the bundle,
#     the intro shows full screen, the collection's calls come in order;
#   Debian 12, the collection's split layout (scripts and port folders apart,
#     found through the control file's $directory), a pad that neither SDL2
#     nor the collection's mapping knows: it still plays;
#   Debian 11, the collection's mapping line for a real handheld's pad given
#     to a pad of that layout: its buttons land right;
#   Debian 11, no control folder, a pad SDL2 has never seen: it still plays;
#   no binary for the device, no data, and (with TOO_NEW_BINARY, a build that
#     needs a newer glibc than Debian 11's) a C library too old: the player
#     is told, the script exits non-zero after the collection's pm_finish.
# The highest glibc version that the binaries and the bundle need must be the
# manifest's min_glibc, and Debian 11's libstdc++ must have what they need.
#
#   port_test.sh ARCH PACKAGE_DIR BUILD_ROOTS NEW_FIRMWARE SOURCE_DIR SCRATCH [TOO_NEW_BINARY]
#
# ARCH is the port's name for it: aarch64, armhf or x86_64. BUILD_ROOTS holds
# Debian 11's toolchain, sysroot and firmware roots of that architecture;
# NEW_FIRMWARE is Debian 12's firmware root. Exits 77 (skipped) when the X
# tools are not installed.
set -uo pipefail

arch=$1
package_dir=$(realpath "$2")
build_roots=$(realpath "$3")
new_root=$(realpath "$4")
source_dir=$(realpath "$5")
scratch=$(mkdir -p "$6" && realpath "$6")
too_new_binary=${7:+$(realpath "$7")}
old_root="$build_roots/firmware"

source "$source_dir/tests/support/virtual_x.sh"
require_tools Xvfb xauth mcookie xdotool import convert unzip readelf od matchbox-window-manager
run_inside_x "$0" "$@"
# Full screen needs a window manager to grant it.
matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null' EXIT
# The game starts under emulation: the handheld presets' time scale.
readonly deadline_seconds=$((30 * ${TALUSFALL_TEST_TIME_SCALE:-4}))
# shellcheck source=tests/support/screen_checks.sh
source "$source_dir/tests/support/screen_checks.sh"
output_dir="$scratch"

case "$arch" in
  aarch64) qemu=qemu-aarch64 triplet=aarch64-linux-gnu ;;
  armhf) qemu=qemu-arm triplet=arm-linux-gnueabihf ;;
  x86_64) qemu=qemu-x86_64 triplet=x86_64-linux-gnu ;;
  *) echo "port_test: unknown architecture '$arch'"; exit 2 ;;
esac

passes=0 failures=0
fail() { echo "FAILED ($arch): $*"; failures=$((failures + 1)); }
pass() { echo "ok ($arch): $*"; passes=$((passes + 1)); }

# The zip unpacked as a player unpacks it.
unpacked="$scratch/unpacked"
rm -rf "$unpacked"
mkdir -p "$unpacked"
unzip -q "$package_dir/talusfall.zip" -d "$unpacked"
game="$unpacked/talusfall"

# The pad SDL2 has never seen, built for this architecture.
pad_library="$scratch/virtual_pad.so"
"$build_roots/toolchain/usr/bin/$triplet-g++-10" --sysroot="$build_roots/sysroot" -std=c++17 -O2 \
  -Wall -Wextra -Werror -shared -fPIC -o "$pad_library" \
  "$source_dir/tests/packaging/handheld/virtual_pad.cpp" -ldl || exit 1

# This machine cannot execute the binary itself: the port is laid out for a
# case with a binary that is a two-line wrapper running the real one (BINARY,
# the unpacked one unless given) under qemu with ROOT as its /. In LAYOUT
# "joined" the launch script sits beside the game's folder, in "split" in a
# folder of its own. Prints the launch script's path.
lay_out() {
  local root=$1 layout=$2 binary=${3:-$game/talusfall.$arch} case_dir="$scratch/$2"
  rm -rf "$case_dir"
  mkdir -p "$case_dir/ports" "$case_dir/ROMS/Ports"
  cp -r "$game" "$case_dir/ports/"
  printf '#!/bin/sh\nexec %s -L "%s" "%s" "$@"\n' "$qemu" "$root" "$binary" \
    >"$case_dir/ports/talusfall/talusfall.$arch"
  if [ "$layout" = joined ]; then
    cp "$unpacked/Talusfall.sh" "$case_dir/ports/"
    echo "$case_dir/ports/Talusfall.sh"
  else
    cp "$unpacked/Talusfall.sh" "$case_dir/ROMS/Ports/"
    echo "$case_dir/ROMS/Ports/Talusfall.sh"
  fi
}

# A control folder where the launch script looks ($XDG_DATA_HOME/PortMaster)
# whose control file names the ports folder of LAYOUT's case and hands out
# MAPPING; or none at all, where the device's architecture is named by
# DEVICE_ARCH. Prints the settings for env.
control_folder="$scratch/share/PortMaster"
with_control() {
  local layout=$1 mapping=$2 device_arch=${3:-$arch}
  rm -rf "$scratch/share"
  mkdir -p "$control_folder"
  cp "$source_dir/tests/packaging/handheld/control.txt" "$source_dir/tests/packaging/handheld/gptokeyb" \
    "$control_folder/"
  printf 'DEVICE_ARCH=%s\ndirectory=%s\n' "$device_arch" "${scratch#/}/$layout" >"$control_folder/device_info.txt"
  echo "$mapping" >"$control_folder/gamecontrollerdb.txt"
  echo "XDG_DATA_HOME=$scratch/share SDL_AUDIODRIVER=dummy"
}
without_control() {
  rm -rf "$scratch/share"
  mkdir -p "$scratch/share"
  echo "XDG_DATA_HOME=$scratch/share SDL_AUDIODRIVER=dummy DEVICE_ARCH=$arch"
}

# The collection's calls came in order: its controls asked for, its platform
# helper and keyboard helper given the binary, the mapping handed on, and
# pm_finish last.
check_calls() {
  local mapping=$1 calls
  calls=$(cat "$control_folder/calls.txt" 2>/dev/null)
  local expected="get_controls
pm_platform_helper talusfall.$arch
gptokeyb talusfall.$arch mapping=$mapping"
  if [ "${calls:0:${#expected}}" = "$expected" ] && [ "$(tail -n 1 <<<"$calls")" = pm_finish ]; then
    pass "the script took the collection's controls and mapping, started its helpers and finished"
  else
    fail "the collection's calls were: $calls"
  fi
}

# Each library of the bundle was loaded, and from the bundle, by the game
# whose loader wrote LOG; with "and SDL2", the root's SDL2 was loaded too.
check_libraries_loaded() {
  local log=$1 sdl2=${2:-} loaded library path before=$failures
  loaded=$(sed -n 's/.*calling init: //p' "$log")
  for library in "$game/libs.$arch"/*; do
    path=$(grep "/$(basename "$library")\$" <<<"$loaded" | head -n 1)
    if [ -z "$path" ]; then
      fail "$(basename "$library") was not loaded"
    elif [[ "$(realpath -m "$path")" != */talusfall/libs.$arch/"$(basename "$library")" ]]; then
      fail "$(basename "$library") was loaded from $path"
    fi
  done
  if [ -n "$sdl2" ] && ! grep -Eq "^(/usr)?/lib/$triplet/libSDL2-2.0.so.0\$" <<<"$loaded"; then
    fail "the root's SDL2 was not loaded: $(tr '\n' ' ' <<<"$loaded")"
  fi
  [ "$failures" -eq "$before" ] && pass "every bundled library came from libs.$arch${sdl2:+, SDL2 from the root}"
}

replay_to_state() {
  local script=$1 setting=$2 replay state expected reached log
  log="$(dirname "$script")/talusfall/log.txt"
  for replay in "$source_dir"/tests/whole_game/replays/*.replay; do
    state=${replay%.replay}.state
    expected=$(cat "$state")
    # The game's loader says what it loads (qemu hands LD_DEBUG to it alone,
    # not to this machine's programs the script runs).
    # shellcheck disable=SC2086  # the setting is words of NAME=VALUE
    env $setting SDL_VIDEODRIVER=dummy QEMU_SET_ENV=LD_DEBUG=libs \
      bash "$script" --replay "$replay" --fast >/dev/null 2>&1
    reached=$(grep '^frames=' "$log")
    if [ "$reached" = "$expected" ]; then
      pass "$(basename "$replay") replayed to $(basename "$state")"
    else
      fail "$(basename "$replay") reached '$reached', not '$expected' (see $log)"
    fi
  done
  check_libraries_loaded "$log" "and SDL2"
}

# Full screen on the virtual server's 640x480 screen: the intro twice its size,
# read from the whole screen (going full screen makes the window anew).
shows_intro() {
  local script=$1 setting=$2 name=$3 pid
  # shellcheck disable=SC2086
  setsid env $setting bash "$script" >/dev/null 2>&1 &
  pid=$!
  if [ -z "$(find_game_window)" ]; then
    fail "no game window within $deadline_seconds seconds"
  elif window=root await_screen "$name" intro 2; then
    passes=$((passes + 1))
  else
    failures=$((failures + 1))
  fi
  kill -TERM -- "-$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# The console buttons pressed in a replay, their numbers in order.
pressed_buttons() {
  local bytes i press presses pressed=()
  read -r -a bytes <<<"$(od -An -tu1 -v "$1" | tr -s ' \n' '  ')"
  i=13  # past "TFREPLAY", the version and the seed
  # Each run: its frame count, 3 bytes held, its presses' count and presses.
  while [ "$i" -lt "${#bytes[@]}" ] && [ "${bytes[i]}" -ne 0 ]; do
    presses=${bytes[i + 4]}
    for ((press = 0; press < presses; press++)); do
      pressed+=("${bytes[i + 5 + press]}")
    done
    i=$((i + 5 + presses))
  done
  echo "${pressed[*]}"
}

# The virtual pad presses INPUTS (virtual_pad.cpp) in a game recorded through
# SCRIPT; the game must have pressed the console buttons EXPECTED (numbers,
# in order) and no other.
pad_plays() {
  local script=$1 setting=$2 inputs=$3 expected=$4 what=$5 recording="$scratch/pad.replay" pressed
  rm -f "$recording"
  # shellcheck disable=SC2086
  env $setting SDL_VIDEODRIVER=dummy QEMU_SET_ENV=LD_PRELOAD="$pad_library" \
    TALUSFALL_PAD_PRESSES="$inputs" timeout "$deadline_seconds" \
    bash "$script" --record "$recording" >"$scratch/pad.txt" 2>&1
  pressed=$(pressed_buttons "$recording" 2>/dev/null)
  if [ "$pressed" = "$expected" ]; then
    pass "$what: the game took presses of the buttons $expected"
  else
    fail "$what: the game took presses of '$pressed', not '$expected' (see $scratch/pad.txt)"
  fi
}

# The script's own words reached the player and log.txt, and it finished.
told_player() {
  local script=$1 setting=$2 words=$3 what=$4 log status
  log="$(dirname "$script")/talusfall/log.txt"
  rm -f "$control_folder/calls.txt"
  # shellcheck disable=SC2086
  env $setting SDL_VIDEODRIVER=dummy timeout "$deadline_seconds" bash "$script" >/dev/null 2>&1
  status=$?
  if [ "$status" -ne 0 ] && grep -q "^pm_message Talusfall: .*$words" "$control_folder/calls.txt" &&
    grep -q "$words" "$log" && [ "$(tail -n 1 "$control_folder/calls.txt")" = pm_finish ]; then
    pass "$what: the player was told ($(grep -m 1 '^pm_message' "$control_folder/calls.txt"))"
  else
    fail "$what: status $status, calls $(tr '\n' '|' <"$control_folder/calls.txt" 2>/dev/null), log $(cat "$log" 2>/dev/null)"
  fi
}

stand_in_pad="03000000de2800000112000001000000,Stand-in pad,a:b0,b:b1,x:b2,y:b3,back:b4,start:b6,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,leftx:a0,lefty:a1,platform:Linux,"
# The port collection's line for the GO-Advance Gamepad (ArkOS's handhelds),
# its GUID that of the virtual pad: A is its button 1, the d-pad its buttons
# 8 to 11, Start its button 17.
handheld_pad=",GO-Advance Gamepad,a:b1,b:b0,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,dpup:b8,dpdown:b9,dpleft:b10,dpright:b11,back:b12,leftstick:b13,lefttrigger:b14,righttrigger:b15,rightstick:b16,start:b17,leftx:a0,lefty:a1,platform:Linux,"
readonly button_a=12 button_right=6 button_start=8

# Without the launch script (no LD_LIBRARY_PATH) the binary still finds its
# libraries, and their own ones, through its DT_RPATH.
echo "-- $arch, the binary on its own"
QEMU_SET_ENV=LD_DEBUG=libs "$qemu" -L "$old_root" "$game/talusfall.$arch" --version \
  >"$scratch/alone.txt" 2>&1
check_libraries_loaded "$scratch/alone.txt"

echo "-- $arch, Debian 11, joined folders, control folder"
script=$(lay_out "$old_root" joined)
setting=$(with_control joined "$stand_in_pad")
replay_to_state "$script" "$setting"
check_calls "$stand_in_pad"
if grep -q '^Talusfall: ' "$(dirname "$script")/talusfall/log.txt" ||
  ! grep -q '^frames=' "$(dirname "$script")/talusfall/log.txt"; then
  fail "log.txt holds more or less than the game's own output: $(grep -v 'calling init\|^ *[0-9]*:' \
    "$(dirname "$script")/talusfall/log.txt" | head -n 5)"
else
  pass "log.txt holds the game's output"
fi
shows_intro "$script" "$setting" intro-debian-11

echo "-- $arch, Debian 12, split folders, control folder, a pad SDL2 and the collection have never seen"
script=$(lay_out "$new_root" split)
setting=$(with_control split "$stand_in_pad")
pad_plays "$script" "$setting" "b0 h2 b7" "$button_a $button_right $button_start" \
  "an unknown pad, on SDL2 2.26"
check_calls "$stand_in_pad"
[ -s "$scratch/split/ports/talusfall/log.txt" ] && pass "log.txt written in the game's folder, not the script's"

echo "-- $arch, Debian 11, joined folders, control folder, a real handheld's pad"
script=$(lay_out "$old_root" joined)
guid=$(TALUSFALL_PAD_GUID=1 QEMU_SET_ENV=LD_PRELOAD="$pad_library" \
  LD_LIBRARY_PATH="$game/libs.$arch" "$qemu" -L "$old_root" "$game/talusfall.$arch" 2>/dev/null)
pad_plays "$script" "$(with_control joined "$guid$handheld_pad")" "b1 b11 b17" \
  "$button_a $button_right $button_start" "the GO-Advance layout through the collection's mapping"

echo "-- $arch, Debian 11, joined folders, no control folder, a pad SDL2 has never seen"
pad_plays "$script" "$(without_control)" "b0 h2 b7" "$button_a $button_right $button_start" \
  "an unknown pad, on SDL2 2.0.14"

echo "-- $arch, where the game cannot start"
script=$(lay_out "$old_root" joined)
told_player "$script" "$(with_control joined "$stand_in_pad" mips)" \
  "no Talusfall for this device's processor (mips)" "no binary for the device"
setting=$(with_control joined "$stand_in_pad")
rm -rf "$(dirname "$script")/talusfall/data"
told_player "$script" "$setting" "data folder" "no data"
if [ -n "$too_new_binary" ]; then
  script=$(lay_out "$old_root" joined "$too_new_binary")
  told_player "$script" "$setting" "C library is too old: Talusfall needs glibc 2\.[0-9]*" \
    "a build for a newer glibc on Debian 11"
fi

# The glibc and libstdc++ versions the binary and the bundle ask for.
highest() {
  for file in "$game/talusfall.$arch" "$game/libs.$arch"/*; do
    readelf -V --wide "$file"
  done | grep -o "$1_[0-9.]*[0-9]" | sed "s/^$1_//" | sort -V | tail -n 1
}
glibc=$(highest GLIBC)
glibcxx=$(highest GLIBCXX)
manifest=$(sed -n 's/.*"min_glibc": *"\([0-9.]*\)".*/\1/p' "$game/port.json")
if [ "$glibc" = "$manifest" ]; then
  pass "the highest glibc needed is $glibc, the manifest's min_glibc"
else
  fail "the highest glibc needed is $glibc, the manifest says $manifest"
fi
if readelf -V --wide "$old_root/usr/lib/$triplet/libstdc++.so.6" | grep "Name: GLIBCXX_$glibcxx\$" >/dev/null; then
  pass "the highest libstdc++ version needed, GLIBCXX_$glibcxx, is Debian 11's"
else
  fail "GLIBCXX_$glibcxx is needed and Debian 11's libstdc++ lacks it"
fi

echo "$arch: $passes passed, $failures failed"
exit $((failures == 0 ? 0 : 1))
