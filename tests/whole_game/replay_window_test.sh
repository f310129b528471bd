#!/usr/bin/env bash
# Records a short game played with keys in a real window under a virtual X
# server, ended by SIGTERM; replays it headless with --fast, which must reach
# the game it recorded; then replays it in a window at the normal pace, where
# Escape must end it.
#
#   replay_window_test.sh GAME_BINARY SOURCE_DIR SCRATCH_DIR
#
# Exits 77 (skipped) when the X tools are not installed.
set -uo pipefail

game=$(realpath "$1")
source_dir=$(realpath "$2")
scratch=$(mkdir -p "$3" && realpath "$3")

source "$(dirname "$0")/../support/virtual_x.sh"
require_tools Xvfb xauth mcookie xdotool
run_inside_x "$0" "$@"
# The console's own size, which the screen checks read.
export SDL12COMPAT_WINDOW_SCALING=1
readonly deadline_seconds=$(scaled_seconds 20)
replay="$scratch/window.replay"
output_dir=$scratch
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
# shellcheck source=tests/support/screen_checks.sh
source "$(dirname "$(realpath "$0")")/../support/screen_checks.sh"

cd "$source_dir"
# The game's window, once it shows; without one there is nothing to test.
window_of() {
  local found
  found=$(find_game_window)
  if [ -z "$found" ]; then
    echo "FAILED: no game window within $deadline_seconds seconds" >&2
    exit 1
  fi
  echo "$found"
}

"$game" --record "$replay" &
pid=$!
# Whatever ends this script also ends the game it started.
trap 'kill "$pid" 2>/dev/null || true' EXIT
window=$(window_of) || exit 1
# Each press once the screen before it shows, however slowly the game runs.
await_screen intro intro || exit 1
xdotool key --window "$window" space
await_screen menu menu || exit 1
xdotool key --window "$window" space
await_screen play play || exit 1
xdotool keydown --window "$window" Right
sleep 1
xdotool keyup --window "$window" Right
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] && echo "ok: the recording ended by SIGTERM with status 0" ||
  fail "the recording ended with status $status"

final=$(SDL_VIDEODRIVER=dummy "$game" --replay "$replay" --fast)
status=$?
case "$final" in
  "frames="*" screen=Playing level=1 "*) [ "$status" -eq 0 ] &&
    echo "ok: the fast replay reached the game in play: $final" ||
    fail "the fast replay ended with status $status: $final" ;;
  *) fail "the fast replay did not reach the game in play: '$final' (status $status)" ;;
esac

# Watched in its window, the replay is itself recorded: Escape must end it
# before the recorded frames run out (at its end it would stop by itself).
watched="$scratch/watched.replay"
"$game" --replay "$replay" --record "$watched" &
pid=$!
window=$(window_of) || exit 1
# The intro lasts until the recorded press that left it, well before the end.
await_screen watched-intro intro || exit 1
xdotool key --window "$window" Escape
for _ in $(seq 1 "$deadline_seconds"); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  fail "Escape did not end the replay in its window"
else
  wait "$pid"
  status=$?
  recorded_frames=${final%% *}
  recorded_frames=${recorded_frames#frames=}
  watched_final=$(SDL_VIDEODRIVER=dummy "$game" --replay "$watched" --fast)
  watched_frames=${watched_final%% *}
  watched_frames=${watched_frames#frames=}
  if [ "$status" -eq 0 ] && [ -n "$watched_frames" ] &&
    [ "$watched_frames" -lt "$recorded_frames" ]; then
    echo "ok: Escape ended the replay in its window after $watched_frames of $recorded_frames frames"
  else
    fail "the windowed replay ended with status $status after ${watched_frames:-unknown} of $recorded_frames frames"
  fi
fi
rm -f "$watched" "$replay" "$scratch"/*.png
exit $((failures > 0))
