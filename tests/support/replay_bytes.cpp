#include "support/replay_bytes.h"

#include "replay/replay_format.h"

std::vector<uint8_t> encodeReplay(uint32_t seed, const std::vector<ReplayFrame>& frames,
                                  uint64_t finalDigest) {
  std::vector<uint8_t> bytes;
  ReplayEncoder encoder;
  ReplayBytes out;
  auto keep = [&bytes, &out] {
    bytes.insert(bytes.end(), out.data.begin(), out.data.begin() + out.size);
  };
  beginReplay(encoder, seed, out);
  keep();
  for (const ReplayFrame& frame : frames) {
    addReplayFrame(encoder, frame.held, frame.presses, out);
    keep();
  }
  finishReplay(encoder, finalDigest, out);
  keep();
  return bytes;
}

uint32_t heldMask(const std::vector<int>& held) {
  uint32_t mask = 0;
  for (int button : held) {
    mask |= 1u << button;
  }
  return mask;
}
