#include "screens/intro.h"

#include "media/text.h"
#include "platform/buttons.h"
#include "shell/game_state.h"

namespace {

constexpr int kCreditX = 110;
constexpr int kCreditY = 90;
constexpr int kTitleX = 130;
constexpr int kTitleY = 110;

}  // namespace

void runIntro() {
  int button = 0;
  while (nextButtonPress(&button)) {
    if (isFaceButton(button)) {
      game.screenState = Menu;
    }
  }
  // The frame that takes the press still shows the intro; the menu follows.
  drawText(game.screen, "Velmaroth presents", kCreditX, kCreditY, 255, 255, 255);  // white
  drawText(game.screen, "TALUSFALL", kTitleX, kTitleY, 255, 255, 255);
}
