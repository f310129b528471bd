#pragma once
// Whole replay files made in memory, frame by frame, for the tests and the
// fuzzer's findings.

#include <cstdint>
#include <vector>

#include "replay/replay_format.h"

struct ReplayFrame {
  uint32_t held;  // bit n set: button n held
  std::vector<int> presses;
};

// The bytes of a complete replay of these frames, ending with the digest.
std::vector<uint8_t> encodeReplay(uint32_t seed, const std::vector<ReplayFrame>& frames,
                                  uint64_t finalDigest);

// The same for frameCount frames that are all the one frame, or in which
// nothing is held or pressed, made without a list of them (a replay may hold
// millions).
std::vector<uint8_t> encodeRepeatedReplay(uint32_t seed, uint32_t frameCount,
                                          const ReplayFrame& frame, uint64_t finalDigest);
std::vector<uint8_t> encodeIdleReplay(uint32_t seed, uint32_t frameCount, uint64_t finalDigest);

// The runs a decoded replay holds, one by one.
std::vector<ReplayRun> runsOf(const Replay& replay);
