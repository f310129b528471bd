#!/bin/bash
# Starts Talusfall on a Linux handheld: from a port collection's ports folder,
# with the collection's controls, or on its own with the pad layout SDL knows.
# Where the game cannot start, the player is told why, on the screen where the
# collection can show it, and in log.txt.

# The collection's control folder, where there is one.
XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
controlfolder=
for candidate in /opt/system/Tools/PortMaster /opt/tools/PortMaster \
  "$XDG_DATA_HOME/PortMaster" /roms/ports/PortMaster; do
  if [ -f "$candidate/control.txt" ]; then
    controlfolder=$candidate
    break
  fi
done
if [ -n "$controlfolder" ]; then
  # shellcheck disable=SC1091  # the collection's own files
  source "$controlfolder/control.txt"
  if [ -n "$CFW_NAME" ] && [ -f "$controlfolder/mod_$CFW_NAME.txt" ]; then
    # shellcheck disable=SC1090
    source "$controlfolder/mod_$CFW_NAME.txt"
  fi
  get_controls
fi

# The collection's own functions where it has them.
collection_has() { declare -F "$1" >/dev/null; }
finish() {
  collection_has pm_finish && pm_finish
  # log.txt is complete before the collection looks at it.
  if [ -n "$log_writer" ]; then
    exec >&- 2>&-
    wait "$log_writer"
  fi
  exit "$1"
}
tell_player() {
  echo "Talusfall: $1" >&2
  collection_has pm_message && pm_message "Talusfall: $1"
}
give_up() {
  tell_player "$1"
  finish 1
}

# The game's folder: where the collection installed it (some firmwares keep
# launch scripts and port folders apart), else beside this script.
log_writer=
gamedir=
for candidate in ${directory:+"/$directory/ports/talusfall"} "$(dirname "$(realpath "$0")")/talusfall"; do
  if [ -d "$candidate" ]; then
    gamedir=$(cd "$candidate" && pwd)
    break
  fi
done
[ -n "$gamedir" ] || give_up "the game's folder, talusfall, is neither in the ports folder nor beside $0"
cd "$gamedir" || give_up "cannot enter $gamedir"
exec > >(tee "$gamedir/log.txt") 2>&1
log_writer=$!

# The binary for this device, by the collection's name for its architecture.
arch=${DEVICE_ARCH:-$(uname -m)}
case "$arch" in
  armv7l | armv8l | arm) arch=armhf ;;
esac
binary="talusfall.$arch"
if [ ! -x "$binary" ]; then
  give_up "there is no Talusfall for this device's processor ($arch); this port has $(
    cd "$gamedir" && ls talusfall.* 2>/dev/null | sed 's/^talusfall\.//' | tr '\n' ' ')"
fi
[ -n "$(ls -A data 2>/dev/null)" ] || give_up "the game's data folder, $gamedir/data, is missing or empty"

export XDG_DATA_HOME="$gamedir"
export LD_LIBRARY_PATH="$gamedir/libs.$arch${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The device's pad through SDL's game-controller layout, from the collection's
# mapping, the firmware's or SDL's own; a pad that none knows takes the layout
# most Linux pads share (the Xbox pad's: A, B, X, Y first, the d-pad as hat,
# the left stick as axes 0 and 1) rather than vanishing, as sdl12-compat
# would hide it.
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
any_pad="default,Any pad,a:b0,b:b1,x:b2,y:b3,leftshoulder:b4,rightshoulder:b5,back:b6,start:b7,guide:b8,leftstick:b9,rightstick:b10,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,leftx:a0,lefty:a1,"
export SDL_GAMECONTROLLERCONFIG="${sdl_controllerconfig:+$sdl_controllerconfig
}${SDL_GAMECONTROLLERCONFIG:+$SDL_GAMECONTROLLERCONFIG
}$any_pad"

collection_has pm_platform_helper && pm_platform_helper "$gamedir/$binary"
# The collection's helper gives the device's hotkeys (quit) to the game.
if [ -n "$GPTOKEYB" ]; then
  $GPTOKEYB "$binary" &
fi
"./$binary" -fullscreen "$@" 2>&1 | tee "$gamedir/game.txt"
status=${PIPESTATUS[0]}

# The loader's own words, at the start of a line, when a library or a version
# of one is missing. Above 128 the game was stopped by a signal (the
# collection's quit hotkey).
too_old="^[^[:space:]].*: version \`GLIBC_[0-9.]*' not found"
missing='^[^[:space:]].*: error while loading shared libraries: '
if [ "$status" -ne 0 ] && grep -q "$too_old" game.txt; then
  needed=$(grep "$too_old" game.txt | grep -o "GLIBC_[0-9.]*' not found" | sed "s/GLIBC_\([0-9.]*\).*/\1/" |
    sort -V | tail -n 1)
  tell_player "this firmware's C library is too old: Talusfall needs glibc $needed or newer"
elif [ "$status" -ne 0 ] && grep -q "$missing" game.txt; then
  tell_player "a library is missing: $(grep -m 1 "$missing" game.txt | sed 's/.*shared libraries: //')"
elif [ "$status" -ne 0 ] && [ "$status" -le 128 ]; then
  tell_player "the game stopped: $(tail -n 1 game.txt)"
fi
rm -f game.txt
finish "$status"
