#!/usr/bin/env bash
# Plays the real game in a real window, as a player would: starts it under a
# virtual X server, presses keys and takes screenshots of the intro, the menu,
# a play frame and the pause screen, and checks what must be on each.
#
#   smoke_test.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
#
# Exits 77 (skipped) when the X tools are not installed.
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
output_dir=$(mkdir -p "$3" && realpath "$3")

source "$(dirname "$0")/../support/virtual_x.sh"
require_tools Xvfb xauth mcookie xdotool import convert xprop
run_inside_x "$0" "$@"
# The console's own size: every check and screenshot reads 320x240 pixels, and
# a larger window would only cost the virtual server's software scaling.
export SDL12COMPAT_WINDOW_SCALING=1
readonly deadline_seconds=$(scaled_seconds 20)
# shellcheck source=tests/support/screen_checks.sh
source "$(dirname "$(realpath "$0")")/../support/screen_checks.sh"

cd "$source_dir"
start_game_window
check_window_icon "$window"
play_from_intro
# Let a rock or two fall, so that the picture shows a game under way. Not
# longer: a rock takes 1.7 s from the top to the hero, so the three strikes
# that end a game take 5 s of play at the least, and the seed is the time's,
# so a longer wait would now and then see the game over and the menu.
readonly rocks_to_land_seconds=2
xdotool keydown Left; sleep 0.6; xdotool keyup Left
sleep "$rocks_to_land_seconds"
await_screen play play
# The play and pause screens read held buttons: hold each key until it acts.
xdotool keydown Escape
await_screen pause pause
xdotool keyup Escape

# Abandon the game, choose EXIT, and the game ends by itself.
xdotool keydown BackSpace
await_screen menu-again menu
xdotool keyup BackSpace
xdotool key Down space
for _ in $(seq 1 $((deadline_seconds * 10))); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "FAILED: the game is still running after EXIT"
  exit 1
fi
wait "$game_pid"
echo "ok: EXIT ended the game with status $?"
rm -f "$output_dir/menu-again.png"
