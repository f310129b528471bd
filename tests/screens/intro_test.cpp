/*
 * Drives the intro a frame at a time: presses or raw SDL events are queued first, one runIntro
 * call takes them, and game.screenState tells whether the screen went on to Menu or stayed. Input
 * queued after the call would not count for that frame. The drawing test also compares the pixels
 * of game.screen with the same texts drawn directly.
 */
#include "screens/intro.h"

#include <gtest/gtest.h>

#include "media/text.h"
#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/sdl_events.h"

namespace {

class IntroScreen : public GameTest {};

TEST_F(IntroScreen, OnlyFaceButtonPressesLeaveForTheMenu) {
  const int otherButtons[] = {ButtonUp,    ButtonLeft,   ButtonDown,     ButtonRight,
                              ButtonStart, ButtonSelect, ButtonVolumeUp, ButtonVolumeDown};
  for (int button : otherButtons) {
    pressButton(button);
  }
  runIntro();
  EXPECT_EQ(game.screenState, Intro);

  // The face press sits between two others that must neither block it nor undo its effect.
  for (int face : {ButtonA, ButtonB, ButtonX, ButtonY}) {
    game.screenState = Intro;
    pressButton(ButtonStart);
    pressButton(face);
    pressButton(ButtonLeft);
    runIntro();
    EXPECT_EQ(game.screenState, Menu) << "face button " << face;
  }
}

TEST_F(IntroScreen, ReleasesAreIgnored) {
  // Counts on the four face buttons being numbered in a row from A to Y.
  for (Uint8 face = ButtonA; face <= ButtonY; ++face) {
    pushJoystickButton(SDL_JOYBUTTONUP, face);
  }
  pushKey(SDL_KEYUP, SDLK_SPACE);  // the desktop's face button A
  pushKey(SDL_KEYUP, SDLK_RETURN);
  runIntro();
  EXPECT_EQ(game.screenState, Intro);

  // A real press of the same button does count.
  pressButton(ButtonY);
  runIntro();
  EXPECT_EQ(game.screenState, Menu);
}

// Pixel for pixel the two texts drawn alone at their places, also in the frame
// that takes the press.
TEST_F(IntroScreen, ShowsCreditAndTitleInWhiteAtTheirPlacesAlsoInTheFrameThatLeaves) {
  constexpr Colour kWhite = {255, 255, 255};
  openGameFont();
  pressButton(ButtonA);
  SDL_FillRect(game.screen, nullptr, 0);
  runIntro();
  EXPECT_EQ(game.screenState, Menu);
  const std::vector<SDL_Color> shown = screenPixels();

  SDL_FillRect(game.screen, nullptr, 0);
  drawText(game.screen, "Velmaroth presents", 110, 90, 255, 255, 255);
  drawText(game.screen, "TALUSFALL", 130, 110, 255, 255, 255);
  // Two blank screens would also compare equal, so the expected one is first shown to hold white
  // text.
  ASSERT_TRUE(boxShows(110, 90, 210, 104, kWhite)) << "the credit is drawn";
  ASSERT_TRUE(boxShows(130, 110, 190, 124, kWhite)) << "the title is drawn";
  EXPECT_TRUE(sameScreens(shown, screenPixels()));
}

}  // namespace
