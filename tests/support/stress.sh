#!/usr/bin/env bash
# make test-stress: the whole suite ROUNDS times, as many tests at once as
# there are cores, beside a CPU load of its own (a busy loop per core), so that
# a test whose verdict hangs on load, timing or other threads fails here
# rather than at random in someone's submission.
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
  echo "test-stress: round $round of $rounds, $cores tests at once beside $cores busy loops"
  ctest --preset "$preset" --parallel "$cores" || failed_rounds=$((failed_rounds + 1))
done
if [ "$failed_rounds" -gt 0 ]; then
  echo "test-stress: $failed_rounds of $rounds rounds failed"
  exit 1
fi
echo "test-stress: all $rounds rounds passed"
