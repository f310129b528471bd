/*
 * Drives the intro's handler with button presses and raw SDL events, then reads game.screenState
 * and the display's pixels to see what it did. Input is always given before runIntro is called,
 * and a single call has to deal with several presses at once.
 */
#include "screens/intro.h"

#include <gtest/gtest.h>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

class IntroScreen : public GameTest {};

// SDL 1.2 returns 0 once it has copied the event into its queue. A failed ASSERT leaves only this
// helper, so the calling test runs on.
void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError(); }

SDL_Event joystickButtonEvent(Uint8 type, Uint8 joystick, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.jbutton.type = type;
  event.jbutton.which = joystick;
  event.jbutton.button = button;
  event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event keyReleaseEvent(SDLKey key) {
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  event.key.keysym.sym = key;
  return event;
}

// Both ends of the box are included, so 319 and 239 reach the last column and row. One matching
// pixel is enough.
bool anyPixelOfColour(int left, int top, int right, int bottom, Uint8 red, Uint8 green,
                      Uint8 blue) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (isColour(game.screen, x, y, red, green, blue)) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(IntroScreen, OnlyFaceButtonPressesLeaveForTheMenu) {
  const int otherButtons[] = {ButtonUp,    ButtonLeft,   ButtonDown,     ButtonRight,
                              ButtonStart, ButtonSelect, ButtonVolumeUp, ButtonVolumeDown};
  for (int button : otherButtons) {
    pressButton(button);
  }
  runIntro();
  EXPECT_EQ(game.screenState, Intro);

  // Start comes before the face button and Left after it, so neither a leading nor a trailing
  // press may hide it. The state is set back each time because the pass before left it at Menu.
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
  // Counts through the button numbers from ButtonA up to ButtonY, so it relies on their order in
  // the enumeration.
  for (Uint8 face = ButtonA; face <= ButtonY; ++face) {
    pushEvent(joystickButtonEvent(SDL_JOYBUTTONUP, 0, face));
  }
  pushEvent(keyReleaseEvent(SDLK_SPACE));  // the desktop's face button A
  pushEvent(keyReleaseEvent(SDLK_RETURN));
  runIntro();
  EXPECT_EQ(game.screenState, Intro);

  // A real press of the same button does count.
  pressButton(ButtonY);
  runIntro();
  EXPECT_EQ(game.screenState, Menu);
}

TEST_F(IntroScreen, ShowsCreditAndTitleInWhiteAlsoInTheFrameThatLeaves) {
  // The texts need a font; without one the two searches for white would fail.
  openGameFont();
  pressButton(ButtonA);
  runIntro();
  EXPECT_EQ(game.screenState, Menu);
  EXPECT_TRUE(anyPixelOfColour(110, 90, 210, 104, 255, 255, 255)) << "credit";
  EXPECT_TRUE(anyPixelOfColour(130, 110, 190, 124, 255, 255, 255)) << "title";
  // Nothing but the two texts: the display stays black around them.
  EXPECT_FALSE(anyPixelOfColour(0, 0, 319, 85, 255, 255, 255));
  EXPECT_FALSE(anyPixelOfColour(0, 130, 319, 239, 255, 255, 255));
  EXPECT_FALSE(anyPixelOfColour(0, 0, 105, 239, 255, 255, 255));
}

}  // namespace
