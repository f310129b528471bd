#include "replay/frame_watch.h"

#include "replay/stop_signals.h"
#include "shell/game_state.h"

namespace {

void onFrameEnd(const ScriptedFrame& seen) {
  recordFrame(seen);
  recordFrameInMemory(seen);
  if (stopSignalled()) {
    game.quitRequested = 1;
  }
  playNextFrame();
}

}  // namespace

void followFramesWhileBusy() {
  if (recordingActive() || memoryRecordingActive() || playbackActive()) {
    watchButtonFrames(onFrameEnd);
  } else {
    watchButtonFrames(nullptr);
    releaseStopSignals();
  }
}
