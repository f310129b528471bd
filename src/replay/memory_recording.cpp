#include "replay/memory_recording.h"

#include "replay/frame_watch.h"
#include "replay/replay_format.h"
#include "replay/state_digest.h"
#include "shell/game_state.h"

namespace {

struct MemoryRecording {
  bool active = false;
  bool full = false;
  void (*afterFrame)() = nullptr;
  ReplayEncoder encoder;
  std::vector<uint8_t> bytes;  // all but the open run and the end record
};

MemoryRecording recording;

void append(std::vector<uint8_t>& bytes, const ReplayBytes& made) {
  bytes.insert(bytes.end(), made.data.begin(),
               made.data.begin() + static_cast<std::ptrdiff_t>(made.size));
}

void recordFrameInMemory(const ButtonFrame& seen) {
  if (!recording.active) {
    return;
  }
  ReplayBytes made;
  addReplayFrame(recording.encoder, heldMask(seen.held), seen.presses, made);
  append(recording.bytes, made);
  if (replayIsFull(recording.encoder)) {
    recording.full = true;
    game.quitRequested = 1;
  }
  if (recording.afterFrame != nullptr) {
    recording.afterFrame();
  }
}

}  // namespace

void startMemoryRecording(uint32_t seed, void (*afterFrame)()) {
  recording = MemoryRecording{};
  recording.active = true;
  recording.afterFrame = afterFrame;
  ReplayBytes made;
  beginReplay(recording.encoder, seed, made);
  append(recording.bytes, made);
  followFrames(MemoryRecorderFollows, recordFrameInMemory);
}

std::vector<uint8_t> memoryReplaySoFar() {
  if (!recording.active) {
    return {};
  }
  // Played back, the replay ends the game after its last frame: it is sealed
  // with the state as it will stand then, the game ending.
  const int32_t quitRequested = game.quitRequested;
  game.quitRequested = 1;
  const uint64_t digest = gameStateDigest();
  game.quitRequested = quitRequested;
  // A copy finishes, so that the recording goes on from where it stands.
  ReplayEncoder sealed = recording.encoder;
  ReplayBytes end;
  finishReplay(sealed, digest, end);
  std::vector<uint8_t> replay = recording.bytes;
  append(replay, end);
  return replay;
}

void stopMemoryRecording() {
  recording.active = false;
  followFrames(MemoryRecorderFollows, nullptr);
}

bool memoryRecordingFilledUp() { return recording.full; }
