#!/usr/bin/env bash
# The real game full screen on a 1920x1080 screen, without a window manager
# and under one that places windows (openbox): the menu's picture is the
# console's screen enlarged four times, the largest whole factor that fits, centred on
# black, every pixel of it a sharp 4x4 block; leaving full screen, after
# starting so and after switching to it from the window, gives back the
# start-up window (four times, within 90% of the screen) wholly on the screen.
#
#   full_screen_test.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
#
# Exits 77 (skipped) when the X tools or the window manager are not installed.
set -euo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
output_dir=$(mkdir -p "$3" && realpath "$3")

source "$(dirname "$0")/../support/virtual_x.sh"
require_tools Xvfb xauth mcookie xdotool xwininfo xprop convert compare openbox
# Whole factors are sdl12-compat's: classic SDL 1.2 shows its 320x240 screen
# unenlarged.
require_sdl12_compat "$game"
virtual_screen=1920x1080x24 run_inside_x "$0" "$@"
unset SDL12COMPAT_WINDOW_SCALING
readonly deadline_seconds=$((20 * ${TALUSFALL_TEST_TIME_SCALE:-1}))
readonly screen_width=1920 screen_height=1080
# 1080 / 240 is 4.5: four times, in the middle.
readonly picture_x=320 picture_y=60 picture_width=1280 picture_height=960 factor=4
# 90% of the screen takes four times too.
readonly window_size=1280x960
# shellcheck source=tests/support/screen_checks.sh
source "$(dirname "$(realpath "$0")")/../support/screen_checks.sh"
cd "$source_dir"
failures=0
wm_pid=
game_pid=
trap 'kill $game_pid $wm_pid 2>/dev/null || true' EXIT

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The window's place, as X Y WIDTH HEIGHT of what it shows.
window_place() {
  xwininfo -id "$window" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# The window manager's frame around it: LEFT RIGHT TOP BOTTOM (0 0 0 0 with none).
frame_extents() {
  local extents
  extents=$(xprop -id "$window" -notype _NET_FRAME_EXTENTS 2>/dev/null || true)
  if [[ $extents == *=* ]]; then
    tr -d ',' <<<"${extents#*= }"
  else
    echo 0 0 0 0
  fi
}

# Lit pixels of the screenshot in the rectangle W x H at X, Y.
count_lit_in() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill white +opaque black \
    -format '%[fx:round(mean*w*h)]' info:
}

# Why the screenshot is not a whole picture full screen, or nothing when it
# is. The menu and the play screen fill the console's screen to its edges;
# the intro does not.
full_screen_fault() {
  local shot=$1 box="${picture_width}x${picture_height}+${picture_x}+${picture_y}" outside stray
  local right=$((picture_x + picture_width - factor)) bottom=$((picture_y + picture_height - factor))
  outside=$(convert "$shot" -fill black \
    -draw "rectangle $picture_x,$picture_y $((right + factor - 1)),$((bottom + factor - 1))" \
    -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:)
  [ "$outside" -eq 0 ] || { echo "$outside lit pixels outside the ${box} picture"; return; }
  if [ "$(count_lit_in "$shot" "$picture_x" "$picture_y" "$picture_width" "$factor")" -eq 0 ] ||
    [ "$(count_lit_in "$shot" "$picture_x" "$bottom" "$picture_width" "$factor")" -eq 0 ] ||
    [ "$(count_lit_in "$shot" "$picture_x" "$picture_y" "$factor" "$picture_height")" -eq 0 ] ||
    [ "$(count_lit_in "$shot" "$right" "$picture_y" "$factor" "$picture_height")" -eq 0 ]; then
    echo "an edge of the ${box} picture shows nothing"
    return
  fi
  # Each pixel of the game a block of one colour: shrunk by the factor and
  # enlarged again, the picture is the same.
  convert "$shot" -crop "$box" +repage "$output_dir/picture.png"
  convert "$output_dir/picture.png" -sample "$((100 / factor))%" -sample "$((100 * factor))%" \
    "$output_dir/blocks.png"
  stray=$(compare -metric AE "$output_dir/picture.png" "$output_dir/blocks.png" null: 2>&1 || true)
  [ "$stray" = 0 ] || echo "$stray pixels are not in ${factor}x${factor} blocks"
}

# Waits for the window to cover the screen and show a whole picture; Space
# leads from the intro to the menu.
expect_full_screen() {
  local what=$1 end=$((SECONDS + deadline_seconds)) shot="$output_dir/$1.png" fault=unchecked
  while [ "$SECONDS" -lt "$end" ]; do
    if [ "$(window_place)" = "0 0 $screen_width $screen_height" ]; then
      import -window root "$shot"
      fault=$(full_screen_fault "$shot")
      [ -z "$fault" ] && break
      [[ $fault == *"shows nothing" ]] && xdotool key --window "$window" space
    else
      fault="the window is at $(window_place)"
    fi
    sleep 0.2
  done
  if [ -z "$fault" ]; then
    echo "ok: $what: four times in the middle, whole pixels, black around"
  else
    fail "$what: $fault; see $shot"
  fi
}

# Why the window is not the start-up window wholly on the screen, or nothing.
window_fault() {
  local x y w h left right top bottom
  read -r x y w h <<<"$(window_place)"
  read -r left right top bottom <<<"$(frame_extents)"
  if [ "${w}x${h}" != "$window_size" ]; then
    echo "the window is ${w}x${h}, not $window_size"
  elif ((x - left < 0 || y - top < 0 || x + w + right > screen_width ||
    y + h + bottom > screen_height)); then
    echo "the window at $x,$y (frame $left $right $top $bottom) leaves the screen"
  fi
}

expect_window() {
  local what=$1 end=$((SECONDS + deadline_seconds)) fault
  fault=$(window_fault)
  while [ -n "$fault" ] && [ "$SECONDS" -lt "$end" ]; do
    sleep 0.2
    fault=$(window_fault)
  done
  if [ -z "$fault" ]; then
    echo "ok: $what: $window_size at $(window_place | cut -d' ' -f1-2), all of it on the screen"
  else
    import -window root "$output_dir/$what.png"
    fail "$what: $fault"
  fi
}

switch() {
  xdotool key --window "$window" F11
}

# Started full screen, out, in from the window and out again.
try_full_screen() {
  local wm=$1
  "$game" -fullscreen &
  game_pid=$!
  window=$(find_game_window)
  [ -n "$window" ] || { fail "$wm: no window named Talusfall"; return; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  expect_full_screen "$wm-started-full-screen"
  switch
  expect_window "$wm-left-full-screen"
  switch
  expect_full_screen "$wm-full-screen-from-the-window"
  switch
  expect_window "$wm-back-to-the-window"
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

try_full_screen no-window-manager

openbox --sm-disable >"$output_dir/openbox.log" 2>&1 &
wm_pid=$!
end=$((SECONDS + deadline_seconds))
until [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; do
  if ! kill -0 "$wm_pid" 2>/dev/null || [ "$SECONDS" -ge "$end" ]; then
    echo "FAILED: openbox did not start; its log:"
    cat "$output_dir/openbox.log"
    exit 1
  fi
  sleep 0.2
done
try_full_screen openbox

[ "$failures" -eq 0 ]
