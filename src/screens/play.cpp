#include "screens/play.h"

#include "platform/buttons.h"
#include "play/hero.h"
#include "screens/playfield.h"
#include "shell/game_state.h"

namespace {

// Start pauses only once it has been seen up on this screen, so the press that
// resumed the game does not pause it again.
bool pauseRequested() {
  const bool startHeld = buttonHeld(ButtonStart) != 0;
  if (!startHeld) {
    game.playStartArmed = 1;
    return false;
  }
  return game.playStartArmed != 0;
}

// Any face button jumps; they are asked in the order X, Y, A, B.
void readHeldButtons() {
  game.leftHeld = buttonHeld(ButtonLeft);
  game.rightHeld = buttonHeld(ButtonRight);
  game.jumpHeld = 0;
  for (int button : {ButtonX, ButtonY, ButtonA, ButtonB}) {
    if (buttonHeld(button)) {
      game.jumpHeld = 1;
      break;
    }
  }
}

}  // namespace

void runPlay() {
  discardPendingEvents();
  if (pauseRequested()) {
    game.screenState = Paused;
    game.playStartArmed = 0;
    drawPlayfield();
    return;
  }
  // Read before the rocks move: no rule changes what is held within a frame.
  readHeldButtons();
  advancePlay(buttonHeld(ButtonVolumeUp) != 0, buttonHeld(ButtonVolumeDown) != 0);
  drawPlayfield();
}
