/*
 * One handler slot per follower stands behind a single button-frame watcher, which is set while a
 * slot is filled and dropped, along with the stop signals, once all are empty.
 */
#include "replay/frame_watch.h"

#include "replay/stop_signals.h"
#include "shell/game_state.h"

namespace {

FrameEndHandler followers[FrameFollowerCount] = {};

void tell(FrameFollower follower, const ButtonFrame& seen) {
  if (followers[follower] != nullptr) {
    followers[follower](seen);
  }
}

void tellFollowers(const ButtonFrame& seen) {
  tell(RecorderFollows, seen);
  tell(MemoryRecorderFollows, seen);
  if (stopSignalled()) {
    game.quitRequested = 1;
  }
  tell(PlayerFollows, seen);
}

bool anyFollower() {
  for (FrameEndHandler handler : followers) {
    if (handler != nullptr) {
      return true;
    }
  }
  return false;
}

}  // namespace

void followFrames(FrameFollower follower, FrameEndHandler onFrameEnd) {
  followers[follower] = onFrameEnd;
  if (anyFollower()) {
    watchButtonFrames(tellFollowers);
  } else {
    watchButtonFrames(nullptr);
    // Also reached when openRecordingFile fails after catching the signals, though its follower
    // was never set.
    releaseStopSignals();
  }
}
