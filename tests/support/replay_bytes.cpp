/*
 * Drives the replay encoder through one begin, add, finish sequence and gathers what each call
 * puts out. The public encoders differ only in the function that supplies frame i, and runsOf goes
 * the other way, from a decoded replay to its runs.
 */
#include "support/replay_bytes.h"

#include "replay/replay_format.h"

namespace {

// The replay of frameCount frames, frame i being frameAt(i).
template <typename FrameAt>
std::vector<uint8_t> encodeFrames(uint32_t seed, size_t frameCount, const FrameAt& frameAt,
                                  uint64_t finalDigest) {
  std::vector<uint8_t> bytes;
  ReplayEncoder encoder;
  ReplayBytes out;
  // The encoder calls all share this one buffer, so its first out.size bytes are copied away after
  // each call, before the next one.
  auto keep = [&bytes, &out] {
    bytes.insert(bytes.end(), out.data.begin(), out.data.begin() + out.size);
  };
  beginReplay(encoder, seed, out);
  keep();
  for (size_t i = 0; i < frameCount; ++i) {
    const ReplayFrame& frame = frameAt(i);
    addReplayFrame(encoder, frame.held, frame.presses, out);
    keep();
  }
  finishReplay(encoder, finalDigest, out);
  keep();
  return bytes;
}

}  // namespace

std::vector<uint8_t> encodeReplay(uint32_t seed, const std::vector<ReplayFrame>& frames,
                                  uint64_t finalDigest) {
  // The return type is spelled out so that each frame comes back by reference; a plain lambda
  // would copy its list of presses.
  return encodeFrames(
      seed, frames.size(), [&frames](size_t i) -> const ReplayFrame& { return frames[i]; },
      finalDigest);
}

std::vector<uint8_t> encodeRepeatedReplay(uint32_t seed, uint32_t frameCount,
                                          const ReplayFrame& frame, uint64_t finalDigest) {
  return encodeFrames(
      seed, frameCount, [&frame](size_t) -> const ReplayFrame& { return frame; }, finalDigest);
}

std::vector<uint8_t> encodeIdleReplay(uint32_t seed, uint32_t frameCount, uint64_t finalDigest) {
  return encodeRepeatedReplay(seed, frameCount, ReplayFrame{0, {}}, finalDigest);
}

std::vector<ReplayRun> runsOf(const Replay& replay) {
  std::vector<ReplayRun> runs;
  size_t at = kFirstRunAt;
  ReplayRunView run;
  while (nextReplayRun(replay, &at, &run)) {
    // The view has only a pointer and a count, so the presses are copied into a vector the run
    // owns.
    runs.push_back({run.frames, run.held, {run.presses, run.presses + run.pressCount}});
  }
  return runs;
}
