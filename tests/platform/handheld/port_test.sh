#!/usr/bin/env bash
# The handheld port where it will run: its zip unpacked into a firmware-like
# root (the C and C++ libraries and SDL2 with what they need, nothing else)
# and started as its launch script starts it, once with a stand-in port
# collection's control folder and once with none. Each time a kept replay
# played --fast must reach its recorded state, every bundled library must be
# loaded from the bundle, and in a window under a virtual X server the intro
# must show. The highest glibc version that the binary and its libraries need
# must be the manifest's min_glibc.
#
#   port_test.sh ARCH PORT_ZIP FIRMWARE_ROOT SOURCE_DIR SCRATCH_DIR
#
# ARCH is the port's name for it: aarch64, armhf or x86_64. Exits 77
# (skipped) when the X tools are not installed.
set -uo pipefail

arch=$1
zip=$(realpath "$2")
root=$(realpath "$3")
source_dir=$(realpath "$4")
scratch=$(mkdir -p "$5" && realpath "$5")

source "$source_dir/tests/support/virtual_x.sh"
require_tools xvfb-run xdotool import convert unzip readelf matchbox-window-manager
run_inside_x "$0" "$@"
# Full screen needs a window manager to grant it.
matchbox-window-manager -use_titlebar no >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null' EXIT
readonly deadline_seconds=60  # the game starts under emulation
# shellcheck source=tests/support/screen_checks.sh
source "$source_dir/tests/support/screen_checks.sh"

case "$arch" in
  aarch64) qemu=qemu-aarch64 triplet=aarch64-linux-gnu ;;
  armhf) qemu=qemu-arm triplet=arm-linux-gnueabihf ;;
  x86_64) qemu=qemu-x86_64 triplet=x86_64-linux-gnu ;;
  *) echo "port_test: unknown architecture '$arch'"; exit 2 ;;
esac

passes=0 failures=0
fail() { echo "FAILED ($arch): $*"; failures=$((failures + 1)); }
pass() { echo "ok ($arch): $*"; passes=$((passes + 1)); }

# The zip unpacked into the root's ports folder, as a player copies it there.
ports="$root/roms/ports"
rm -rf "$ports"
mkdir -p "$ports"
unzip -q "$zip" -d "$ports"
game="$ports/talusfall"

# This machine cannot execute the binary itself: a copy of the port whose
# binary is a two-line wrapper runs the root's binary under qemu, the root as
# its /.
copy="$scratch/ports"
rm -rf "$copy"
cp -r "$ports" "$copy"
printf '#!/bin/sh\nexec %s -L "%s" "%s" "$@"\n' "$qemu" "$root" "$game/talusfall.$arch" \
  >"$copy/talusfall/talusfall.$arch"
log="$copy/talusfall/log.txt"

# A control folder where the launch script looks ($XDG_DATA_HOME/PortMaster),
# or none at all; outside a collection the device's architecture is named by
# DEVICE_ARCH, or else found with uname.
with_control() {
  local folder="$scratch/share/PortMaster"
  rm -rf "$scratch/share"
  mkdir -p "$folder"
  cp "$source_dir/tests/platform/handheld/control.txt" "$source_dir/tests/platform/handheld/gptokeyb" \
    "$folder/"
  echo "DEVICE_ARCH=$arch" >"$folder/device_info.txt"
  echo "XDG_DATA_HOME=$scratch/share"
}
without_control() {
  rm -rf "$scratch/share"
  mkdir -p "$scratch/share"
  echo "XDG_DATA_HOME=$scratch/share DEVICE_ARCH=$arch"
}

# The collection's calls, in the order the script makes them.
check_calls() {
  local calls="$scratch/share/PortMaster/calls.txt"
  local expected="get_controls
gptokeyb talusfall.$arch mapping=03000000de2800000112000001000000,Stand-in pad,"
  if [ "$(head -c ${#expected} "$calls" 2>/dev/null)" = "$expected" ] &&
    [ "$(tail -n 1 "$calls")" = "pm_finish" ]; then
    pass "the script took the collection's controls and mapping, started its helper and finished"
  else
    fail "the collection's calls were: $(cat "$calls" 2>/dev/null)"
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
    elif [ "$(realpath -m "$path")" != "$library" ]; then
      fail "$(basename "$library") was loaded from $path"
    fi
  done
  if [ -n "$sdl2" ] && ! grep -Eq "^(/usr)?/lib/$triplet/libSDL2-2.0.so.0\$" <<<"$loaded"; then
    fail "the root's SDL2 was not loaded: $(tr '\n' ' ' <<<"$loaded")"
  fi
  [ "$failures" -eq "$before" ] && pass "every bundled library came from libs.$arch${sdl2:+, SDL2 from the root}"
}

replay_to_state() {
  local setting=$1 replay state expected reached
  for replay in "$source_dir"/tests/whole_game/replays/*.replay; do
    state=${replay%.replay}.state
    expected=$(cat "$state")
    # The game's loader says what it loads (qemu hands LD_DEBUG to it alone,
    # not to this machine's programs the script runs).
    # shellcheck disable=SC2086  # the setting is words of NAME=VALUE
    env $setting SDL_VIDEODRIVER=dummy QEMU_SET_ENV=LD_DEBUG=libs \
      bash "$copy/Talusfall.sh" --replay "$replay" --fast >/dev/null 2>&1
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
  local setting=$1 name=$2 pid
  # shellcheck disable=SC2086
  setsid env $setting bash "$copy/Talusfall.sh" >/dev/null 2>&1 &
  pid=$!
  if [ -z "$(find_game_window)" ]; then
    fail "no game window within $deadline_seconds seconds (see $log)"
  elif window=root await_screen "$name" intro 2; then
    passes=$((passes + 1))
  else
    failures=$((failures + 1))
  fi
  kill -TERM -- "-$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

# Without the launch script (no LD_LIBRARY_PATH) the binary still finds its
# libraries, and their own ones, through its DT_RPATH.
echo "-- $arch, the binary on its own"
QEMU_SET_ENV=LD_DEBUG=libs "$qemu" -L "$root" "$game/talusfall.$arch" --version \
  >"$scratch/alone.txt" 2>&1
check_libraries_loaded "$scratch/alone.txt"

output_dir="$scratch"
for mode in with_control without_control; do
  setting=$($mode)
  echo "-- $arch, ${mode/_/ } folder"
  replay_to_state "$setting"
  [ "$mode" = with_control ] && check_calls
  shows_intro "$setting" "intro-$mode"
done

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
if readelf -V --wide "$root/usr/lib/$triplet/libstdc++.so.6" | grep "Name: GLIBCXX_$glibcxx\$" >/dev/null; then
  pass "the highest libstdc++ version needed, GLIBCXX_$glibcxx, is the root's"
else
  fail "GLIBCXX_$glibcxx is needed and the root's libstdc++ lacks it"
fi

echo "$arch: $passes passed, $failures failed"
exit $((failures == 0 ? 0 : 1))
