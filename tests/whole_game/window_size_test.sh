#!/usr/bin/env bash
# The real game's window on a 1280x1024 screen: three times the console's
# screen at start-up, and the same size again whenever full screen is left,
# also when the game started full screen.
#
#   window_size_test.sh GAME_BINARY SOURCE_DIR
#
# Exits 77 (skipped) when the X tools are not installed.
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")

source "$(dirname "$0")/../support/virtual_x.sh"
require_tools Xvfb xauth mcookie xdotool xwininfo
# The enlargement is sdl12-compat's: classic SDL 1.2 opens every window at
# 320x240.
require_sdl12_compat "$game"
virtual_screen=1280x1024x24 run_inside_x "$0" "$@"
unset SDL12COMPAT_WINDOW_SCALING
readonly deadline_seconds=$(scaled_seconds 20)
readonly sized=960x720 screen=1280x1024
# shellcheck source=tests/support/screen_checks.sh
source "$(dirname "$(realpath "$0")")/../support/screen_checks.sh"
cd "$source_dir"
failures=0

window_size() {
  xwininfo -id "$window" 2>/dev/null | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

# Presses F11 and waits for the window to take the size, or the deadline.
switch_and_expect() {
  local size=$1 what=$2 end=$((SECONDS + deadline_seconds))
  xdotool key --window "$window" F11
  while [ "$(window_size)" != "$size" ] && [ "$SECONDS" -lt "$end" ]; do
    sleep 0.2
  done
  if [ "$(window_size)" = "$size" ]; then
    echo "ok: $what: $size"
  else
    echo "FAILED: $what: the window is $(window_size), not $size"
    failures=$((failures + 1))
  fi
}

# The game may make its window anew while it starts (full screen, say), and a
# slow game (as under an emulator) shows each for a while: waits for the one
# that stays.
await_lasting_window() {
  local end=$((SECONDS + deadline_seconds)) last=
  while [ "$SECONDS" -lt "$end" ]; do
    window=$(xdotool search --onlyvisible --name '^Talusfall$' | tail -n 1 || true)
    if [ -n "$window" ] && [ "$window" = "$last" ]; then
      return
    fi
    last=$window
    sleep 1
  done
}

# The game started with the words given; the size its window opens at.
start_game() {
  "$game" "$@" &
  game_pid=$!
  window=$(find_game_window)
  [ -n "$window" ] || { echo "FAILED: no window named Talusfall"; exit 1; }
  await_lasting_window
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
}
trap 'kill "$game_pid" 2>/dev/null || true' EXIT

start_game
[ "$(window_size)" = "$sized" ] && echo "ok: the window opens at $sized" ||
  { echo "FAILED: the window opens at $(window_size), not $sized"; failures=$((failures + 1)); }
switch_and_expect "$screen" "full screen"
switch_and_expect "$sized" "full screen and back"
stop_game

start_game -fullscreen
switch_and_expect "$sized" "started full screen, then a window"
stop_game

[ "$failures" -eq 0 ]
