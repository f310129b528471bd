#!/usr/bin/env bash
# make fuzz: the libFuzzer target for a while, headless. Whatever it finds (a
# crash, a timeout, memory run out) stays in FINDINGS as libFuzzer keeps it,
# and is turned into a replay beside it; the status is the fuzzer's.
#
#   run.sh FUZZER SECONDS FINDINGS CORPUS...   (new inputs go into the first)
set -u
fuzzer=$1
seconds=$2
findings=$3
shift 3
mkdir -p "$1" "$findings"
export TALUSFALL_FINDINGS_DIR=$findings SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$fuzzer" -max_total_time="$seconds" -max_len=512 -timeout=60 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$@" && exit 0
status=$?
for input in "$findings"/crash-* "$findings"/timeout-* "$findings"/oom-*; do
  [ -f "$input" ] && TALUSFALL_FUZZ_REPLAY_OUT="$input.replay" "$fuzzer" "$input" 2>&1 | grep '^replay'
done
exit "$status"
