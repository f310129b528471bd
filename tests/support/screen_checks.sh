# What the real game's window shows, for the scripts that start it under a
# virtual X server. Sourced; the caller sets $window (the game's X window id,
# from find_game_window), $output_dir (where screenshots go) and
# $deadline_seconds.

screen_checks="$(dirname "${BASH_SOURCE[0]}")/screen_checks.tsv"

# The game's window id, once it shows (empty when it does not in time).
# Asked again and again rather than waited for by xdotool: its search ends at
# once with an X error (BadWindow) when a window it looks into goes meanwhile,
# as the game's does when it is made anew for full screen.
find_game_window() {
  local end=$((SECONDS + deadline_seconds)) found
  while [ "$SECONDS" -lt "$end" ]; do
    found=$(xdotool search --onlyvisible --name '^Talusfall$' 2>/dev/null | head -n 1 || true)
    if [ -n "$found" ]; then
      echo "$found"
      return
    fi
    sleep 0.2
  done
}

# Pixels of roughly the colour R G B inside the rectangle W x H at X, Y.
count_colour() {
  local shot=$1 x=$2 y=$3 w=$4 h=$5 colour="rgb($6,$7,$8)"
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -fuzz 12% \
    -fill black +opaque "$colour" -fill white -opaque "$colour" \
    -format '%[fx:round(mean*w*h)]' info:
}

# Pixels of a screenshot that are not black.
count_lit() {
  convert "$1" -fuzz 5% -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:
}

# Takes screenshots until the screen shows what its check in
# screen_checks.tsv asks, in a window enlarged SCALE times (1 when not
# given), or the deadline passes; the last one is kept as NAME.png.
await_screen() {
  local name=$1 screen=$2 scale=${3:-1} what box colour minimum x y w h r g b
  IFS=$'\t' read -r _ what box colour minimum \
    < <(grep "^$screen"$'\t' "$screen_checks")
  read -r x y w h <<<"$box"
  read -r r g b <<<"$colour"
  x=$((x * scale)) y=$((y * scale)) w=$((w * scale)) h=$((h * scale))
  minimum=$((minimum * scale * scale))
  local shot="$output_dir/$name.png" found=0
  local end=$((SECONDS + deadline_seconds))
  while [ "$SECONDS" -lt "$end" ]; do
    import -window "$window" "$shot"
    found=$(count_colour "$shot" "$x" "$y" "$w" "$h" "$r" "$g" "$b")
    if [ "$found" -ge "$minimum" ]; then
      echo "ok: $name shows $what ($found pixels)"
      return 0
    fi
  done
  echo "FAILED: $name does not show $what ($found pixels, wanted $minimum); see $shot"
  return 1
}

# The window's icon: the game's picture, its magenta background transparent.
# sdl12-compat hands the window manager the icon's pixels (_NET_WM_ICON:
# width, height, then ARGB values row by row); classic SDL an icon bitmap with
# its mask.
check_window_icon() {
  local window=$1 icon pixel opaque=0
  local -a values
  icon=$(xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON)
  if [[ $icon != *=* ]]; then
    # Read whole first: grep -q in a pipe stops reading at the match, and under
    # pipefail the writer's broken pipe would fail the test at random.
    if grep -q 'mask for icon' <<<"$(xprop -id "$window" WM_HINTS)"; then
      echo "ok: the window's icon has a mask"
      return 0
    fi
    echo "FAILED: the window has no icon"
    return 1
  fi
  IFS=', ' read -r -a values <<<"${icon#*= }"
  if (( ${#values[@]} < 3 || (values[2] >> 24) != 0 )); then
    echo "FAILED: the icon's corner, its background, is not transparent"
    return 1
  fi
  for pixel in "${values[@]:2}"; do
    if (( pixel == 0xFFFF00FF )); then
      echo "FAILED: the icon shows magenta"
      return 1
    fi
    (( (pixel >> 24) == 255 )) && opaque=$((opaque + 1))
  done
  if (( opaque == 0 )); then
    echo "FAILED: nothing of the icon shows"
    return 1
  fi
  echo "ok: the ${values[0]}x${values[1]} icon is transparent around $opaque opaque pixels"
}

# Starts $game from the working directory in the background ($game_pid,
# killed when the script ends) and finds and focuses its window ($window).
start_game_window() {
  "$game" "$@" &
  game_pid=$!
  trap 'kill "$game_pid" 2>/dev/null || true' EXIT
  window=$(find_game_window)
  # Without a window, import would wait for a click to choose one.
  [ -n "$window" ] || { echo "FAILED: no game window within $deadline_seconds seconds"; exit 1; }
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# From the intro through the menu's PLAY to the play screen, checking each.
play_from_intro() {
  await_screen intro intro
  xdotool key space
  await_screen menu menu
  xdotool key space
  await_screen play play
}
