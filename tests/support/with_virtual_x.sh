#!/usr/bin/env bash
# Runs a command inside a virtual X server of its own, as xvfb-run does, but
# on a display number the server takes itself (-displayfd). xvfb-run picks a
# number that no lock file holds yet, so two runs started at once could pick
# the same one: the loser's game then reached the winner's server, which
# refused it ("Authorization required"), and said it found no display. The
# server and its files go when the command ends; its status is the command's.
#
#   with_virtual_x.sh WxHxDEPTH COMMAND [ARGUMENT...]
set -euo pipefail
screen=$1
shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/talusfall-x.XXXXXX")
server=
stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
}
trap stop_server EXIT

# The server takes every cookie of its file, whatever display the entry
# names; a client looks for its own display's, added once the number is known.
export XAUTHORITY="$scratch/Xauthority"
touch "$XAUTHORITY"  # xauth warns of a file it has to make
cookie=$(mcookie)
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
: >"$scratch/display"  # there before the server opens it, for the wait below
# -noreset: by default the server starts afresh whenever its last client
# leaves, and a game started in that moment (the next of a test's runs) was
# refused and said it found no display.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$XAUTHORITY" \
  3>"$scratch/display" >"$scratch/server.log" 2>&1 &
server=$!

# The number is written, a line, once the server takes connections.
deadline=$((SECONDS + 30 * ${TALUSFALL_TEST_TIME_SCALE:-1}))
until [ "$(wc -l <"$scratch/display")" -ge 1 ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "FAILED: the virtual X server did not start:" >&2
    cat "$scratch/server.log" >&2
    exit 1
  fi
  sleep 0.1
done
display=":$(cat "$scratch/display")"
xauth -q -f "$XAUTHORITY" add "$display" . "$cookie"

status=0
DISPLAY="$display" "$@" || status=$?
exit "$status"
