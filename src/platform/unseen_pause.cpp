#include "platform/unseen_pause.h"

#include "platform/buttons.h"
#include "shell/game_state.h"

namespace {

// Start up first, so the play screen arms its pause even when the player holds
// Start, then held: the two frames of a fresh press.
enum class UnseenPauseStep { None, StartUp, StartHeld };

UnseenPauseStep step = UnseenPauseStep::None;

}  // namespace

void pauseWhenUnseen() {
  if (game.screenState == Playing && step == UnseenPauseStep::None) {
    step = UnseenPauseStep::StartUp;
  }
}

int unseenPauseReading(int button, int held) {
  if (button != ButtonStart) {
    return held;
  }
  switch (step) {
    case UnseenPauseStep::StartUp:
      return 0;
    case UnseenPauseStep::StartHeld:
      return 1;
    case UnseenPauseStep::None:
      break;
  }
  return held;
}

void endUnseenPauseFrame() {
  switch (step) {
    case UnseenPauseStep::StartUp:
      step = UnseenPauseStep::StartHeld;
      break;
    case UnseenPauseStep::StartHeld:
      step = UnseenPauseStep::None;
      break;
    case UnseenPauseStep::None:
      break;
  }
}

void cancelUnseenPause() { step = UnseenPauseStep::None; }
