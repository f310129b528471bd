#include "screens/intro.h"

#include "platform/buttons.h"
#include "screens/drawing.h"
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
  drawTextIn("Velmaroth presents", kCreditX, kCreditY, kWhite);
  drawTextIn("TALUSFALL", kTitleX, kTitleY, kWhite);
}
