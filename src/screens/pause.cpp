#include "screens/pause.h"

#include "platform/buttons.h"
#include "screens/drawing.h"
#include "screens/playfield.h"
#include "shell/game_state.h"

namespace {

struct PauseText {
  const char* text;
  int x;
  int y;
  Colour colour;
};

constexpr PauseText kPauseTexts[] = {
    {"PAUSE", 145, 110, kRed},
    {"START - resume game", 100, 140, kLightRed},
    {"SELECT - return to menu", 100, 155, kLightRed},
};

// Start resumes only once it has been seen up during this pause, so the press
// that paused the game cannot also end the pause.
void handleButtons() {
  const bool startHeld = buttonHeld(ButtonStart) != 0;
  if (!startHeld) {
    game.pauseStartArmed = 1;
  }
  // Select disarms before Start is looked at: both together abandon the game.
  if (buttonHeld(ButtonSelect) != 0) {
    game.screenState = Menu;
    game.pauseStartArmed = 0;
  }
  if (startHeld && game.pauseStartArmed != 0) {
    game.screenState = Playing;
    game.pauseStartArmed = 0;
  }
}

}  // namespace

void runPause() {
  discardPendingEvents();
  handleButtons();
  // The field stands still but for its explosions, which play to their end.
  drawPlayfield();
  // Each text over its black shadow, one pixel right of and below it.
  for (const PauseText& line : kPauseTexts) {
    drawTextIn(line.text, line.x + 1, line.y + 1, kShadowBlack);
    drawTextIn(line.text, line.x, line.y, line.colour);
  }
}
