// On the console every button is joystick 0's own.

#include <gtest/gtest.h>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

class JoystickButtons : public GameTest {};

TEST_F(JoystickButtons, StartUpFailsWithoutJoystickZero) {
  ASSERT_EQ(SDL_NumJoysticks(), 0) << "this test needs a machine without a pad";
  endButtonScript();
  EXPECT_FALSE(openButtons());
  EXPECT_EQ(game.joystick, nullptr);
}

TEST_F(JoystickButtons, TheScriptStandsInForTheJoystick) {
  EXPECT_TRUE(openButtons());
  holdButtons({ButtonStart});
  EXPECT_EQ(buttonHeld(ButtonStart), 1);
  EXPECT_EQ(buttonHeld(ButtonSelect), 0);
  closeButtons();
}

TEST_F(JoystickButtons, KeysAreIgnoredAndAQuitRequestEndsTheGame) {
  SDL_Event key;
  SDL_memset(&key, 0, sizeof key);
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  ASSERT_EQ(SDL_PushEvent(&key), 0);
  int button = -1;
  EXPECT_FALSE(nextButtonPress(&button));
  EXPECT_EQ(game.quitRequested, 0);

  SDL_Event quit;
  SDL_memset(&quit, 0, sizeof quit);
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 0);
  EXPECT_FALSE(nextButtonPress(&button));
  EXPECT_EQ(game.quitRequested, 1);
}

TEST_F(JoystickButtons, PressesOfAnyJoystickComeThroughAsNumberedAndReleasesDoNot) {
  for (const Uint8 type : {SDL_JOYBUTTONUP, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP}) {
    SDL_Event event{};
    event.jbutton = {type, 1, ButtonStart,
                     type == SDL_JOYBUTTONDOWN ? Uint8(SDL_PRESSED) : Uint8(0)};
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }
  int button = -1;
  ASSERT_TRUE(nextButtonPress(&button));
  EXPECT_EQ(button, ButtonStart);
  EXPECT_FALSE(nextButtonPress(&button));
}

}  // namespace
