/*
 * Walks the replay run by run, handing the game each frame's buttons before that frame is played.
 * startPlayback feeds the first frame itself; from then on each frame's end counts the frame just
 * played and feeds the next. When the runs are used up, the game is asked to quit instead.
 */
#include "replay/player.h"

#include <cstdlib>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "replay/frame_watch.h"
#include "replay/stop_signals.h"
#include "shell/game_state.h"

namespace {

struct Player {
  bool active = false;
  const Replay* replay = nullptr;  // the caller's, not a copy
  size_t nextRunAt = kFirstRunAt;  // in the replay's bytes
  ReplayRunView run;               // the one playing
  uint32_t frameInRun = 0;
  uint32_t played = 0;
};

Player player;

ButtonFrame frameOf(const ReplayRunView& run, bool first) {
  ButtonFrame frame;
  for (int button = 0; button < ButtonCount; ++button) {
    if ((run.held >> button) & 1u) {
      frame.held.push_back(button);
    }
  }
  // A run of 3 frames gives its presses with the first and only its held buttons with the other
  // two.
  if (first) {
    frame.presses.assign(run.presses, run.presses + run.pressCount);
  }
  return frame;
}

// Hands the game the buttons of the frame to come, or ends it after the last.
void feedNextFrame() {
  if (player.frameInRun == player.run.frames) {
    if (!nextReplayRun(*player.replay, &player.nextRunAt, &player.run)) {
      game.quitRequested = 1;
      return;
    }
    player.frameInRun = 0;
  }
  applyButtonFrame(frameOf(player.run, player.frameInRun == 0));
  ++player.frameInRun;
}

void playNextFrame(const ButtonFrame&) {
  if (player.active) {
    ++player.played;
    feedNextFrame();
  }
}

}  // namespace

void startPlayback(const Replay& replay) {
  player = Player{};
  player.active = true;
  player.replay = &replay;
  std::srand(replay.seed);
  beginButtonScript();
  replaceDeviceWithScript();
  catchStopSignals();
  followFrames(PlayerFollows, playNextFrame);
  feedNextFrame();
}

uint32_t framesPlayed() { return player.played; }

bool playbackComplete() {
  // stopPlayback leaves both fields as they are, so this can still be asked afterwards, while the
  // caller's replay lives.
  return player.replay != nullptr && player.played == player.replay->frameCount;
}

void stopPlayback() {
  player.active = false;
  followFrames(PlayerFollows, nullptr);
}
