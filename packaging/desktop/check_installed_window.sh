#!/usr/bin/env bash
# Starts an installed game, from the current folder, in the virtual X server
# it runs under (tests/support/with_virtual_x.sh), and checks that its window
# is enlarged SCALE times, carries the game's 32 pixel icon, shows the intro's
# white text and is not black; the screenshot is kept as
# OUTPUT_DIR/installed-intro.png.
#
#   tests/support/with_virtual_x.sh WxHx24 check_installed_window.sh GAME_BINARY OUTPUT_DIR SCALE
set -euo pipefail

game=$(realpath "$1")
output_dir=$(mkdir -p "$2" && realpath "$2")
scale=$3
checks="$(dirname "$(realpath "$0")")/../../tests/support/screen_checks.sh"

unset SDL_VIDEODRIVER SDL12COMPAT_WINDOW_SCALING
export SDL_AUDIODRIVER=dummy
readonly deadline_seconds=20
# shellcheck source=tests/support/screen_checks.sh
source "$checks"

"$game" 2>"$output_dir/installed-stderr.log" &
game_pid=$!
trap 'kill "$game_pid" 2>/dev/null || true' EXIT

window=$(find_game_window)
[ -n "$window" ] || { echo "FAILED: no window named Talusfall"; exit 1; }
size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
if [ "$size" != "$((320 * scale))x$((240 * scale))" ]; then
  echo "FAILED: the window is $size, not $scale times 320x240"
  exit 1
fi
echo "ok: the window is $size"
# Read whole first: grep -q stops at the match, and under pipefail xprop's
# broken pipe (the icon is thousands of numbers) would fail the check.
if ! grep -q 'Icon (32 x 32)' <<<"$(xprop -id "$window" _NET_WM_ICON)"; then
  echo "FAILED: the window has no 32x32 icon"
  exit 1
fi
echo "ok: the window has the game's icon"
await_screen installed-intro intro "$scale"
lit=$(count_lit "$output_dir/installed-intro.png")
if [ "$lit" -lt $((100 * scale * scale)) ]; then
  echo "FAILED: the window is all but black ($lit pixels lit)"
  exit 1
fi
echo "ok: the installed game's window is lit ($lit pixels)"
