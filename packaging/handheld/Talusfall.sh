#!/bin/bash
# Starts Talusfall on a Linux handheld: from a port collection's ports folder,
# with the collection's controls, or on its own with the pad layout SDL knows.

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

# The binary for this device, by the collection's name for its architecture.
arch=${DEVICE_ARCH:-$(uname -m)}
case "$arch" in
  armv7l | armv8l | arm) arch=armhf ;;
esac

gamedir=$(cd "$(dirname "$0")/talusfall" && pwd) || exit 1
cd "$gamedir" || exit 1

export LD_LIBRARY_PATH="$gamedir/libs.$arch${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# The device's pad through SDL's game-controller layout; the collection's
# mapping, when it gives one, covers pads SDL does not know.
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
if [ -n "$sdl_controllerconfig" ]; then
  export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
fi

# The collection's helper gives the device's hotkeys (quit) to the game.
if [ -n "$GPTOKEYB" ]; then
  $GPTOKEYB "talusfall.$arch" &
fi
"./talusfall.$arch" -fullscreen "$@" 2>&1 | tee "$gamedir/log.txt"
status=${PIPESTATUS[0]}

if declare -F pm_finish >/dev/null; then
  pm_finish
fi
exit "$status"
