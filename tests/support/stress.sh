#!/usr/bin/env bash
# make test-stress: the whole suite ROUNDS times, as many tests at once as
# there are cores, beside a CPU load of its own (a busy loop per core), so that
# a test whose verdict hangs on load, timing or other threads fails here
# rather than at random in someone's submission. The browser tests, each
# starting a Chromium of its own, take most of a round's time: they play in
# the first round only. The tests of the source tree alone ("independent")
# play in none: the plain suite runs them, and no build changes them.
#
#   stress.sh PRESET ROUNDS
set -euo pipefail
preset=$1
rounds=$2
cores=$(nproc)

load=()
trap 'kill "${load[@]}" 2>/dev/null || true' EXIT
for _ in $(seq "$cores"); do
  bash -c 'while :; do :; done' &
  load+=($!)
done

# Every round runs, so that one failure does not hide another.
failed_rounds=0
for round in $(seq "$rounds"); do
  left_out=independent
  [ "$round" -eq 1 ] || left_out="browser|independent"
  echo "test-stress: round $round of $rounds, $cores tests at once beside $cores busy loops," \
    "without the tests labelled ${left_out//|/ or }"
  ctest --preset "$preset" --parallel "$cores" -LE "$left_out" ||
    failed_rounds=$((failed_rounds + 1))
done
if [ "$failed_rounds" -gt 0 ]; then
  echo "test-stress: $failed_rounds of $rounds rounds failed"
  exit 1
fi
echo "test-stress: all $rounds rounds passed"
