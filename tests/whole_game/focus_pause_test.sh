#!/usr/bin/env bash
# The real game in a real window pauses when the window loses the keyboard
# focus during play, and stays paused.
#
#   focus_pause_test.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
#
# Exits 77 (skipped) when the X tools are not installed.
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
output_dir=$(mkdir -p "$3" && realpath "$3")

source "$(dirname "$0")/../support/virtual_x.sh"
require_tools Xvfb xauth mcookie xdotool xwininfo import convert
run_inside_x "$0" "$@"
export SDL12COMPAT_WINDOW_SCALING=1
readonly deadline_seconds=$(scaled_seconds 20)
# shellcheck source=tests/support/screen_checks.sh
source "$(dirname "$(realpath "$0")")/../support/screen_checks.sh"

cd "$source_dir"
start_game_window
play_from_intro
# The keyboard goes to the root window: the game's window has lost it.
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
await_screen unfocused-pause pause
sleep 1
await_screen still-paused pause
