// The desktop's keyboard stands in for the console's buttons, and a game in
// play pauses when its window loses the keyboard or is minimised; the window's
// events are pushed as the window system sends them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/game_in_play.h"
#include "support/sdl_events.h"

namespace {

class KeyboardButtons : public GameTest {};

struct KeyCase {
  SDLKey key;
  int button;
};

TEST_F(KeyboardButtons, EachKeyPressesItsConsoleButton) {
  const KeyCase cases[] = {
      {SDLK_UP, ButtonUp},
      {SDLK_LEFT, ButtonLeft},
      {SDLK_DOWN, ButtonDown},
      {SDLK_RIGHT, ButtonRight},
      {SDLK_ESCAPE, ButtonStart},
      {SDLK_p, ButtonStart},
      {SDLK_BACKSPACE, ButtonSelect},
      {SDLK_SPACE, ButtonA},
      {SDLK_RETURN, ButtonB},
      {SDLK_z, ButtonX},
      {SDLK_x, ButtonY},
      {SDLK_PLUS, ButtonVolumeUp},
      {SDLK_EQUALS, ButtonVolumeUp},
      {SDLK_KP_PLUS, ButtonVolumeUp},
      {SDLK_MINUS, ButtonVolumeDown},
      {SDLK_KP_MINUS, ButtonVolumeDown},
  };
  for (const KeyCase& c : cases) {
    pushKey(SDL_KEYDOWN, c.key);
    int button = -1;
    ASSERT_TRUE(nextButtonPress(&button)) << SDL_GetKeyName(c.key);
    EXPECT_EQ(button, c.button) << SDL_GetKeyName(c.key);
  }
}

TEST_F(KeyboardButtons, ReleasesAndOtherKeysPressNothing) {
  pushKey(SDL_KEYUP, SDLK_SPACE);
  pushKey(SDL_KEYDOWN, SDLK_q);
  pushKey(SDL_KEYDOWN, SDLK_F1);
  int button = -1;
  EXPECT_FALSE(nextButtonPress(&button));
}

// SDL's own key state, as the keyboard leaves it (pushed events reach only the queue).
TEST_F(KeyboardButtons, ReturnHeldWithAltIsTheFullScreenKeyAndHoldsNoButton) {
  Uint8* keys = SDL_GetKeyState(nullptr);
  keys[SDLK_RETURN] = 1;
  EXPECT_EQ(buttonHeld(ButtonB), 1);
  SDL_SetModState(KMOD_LALT);
  EXPECT_EQ(buttonHeld(ButtonB), 0) << "the hero would jump as the window switches";
  SDL_SetModState(KMOD_NONE);
  keys[SDLK_RETURN] = 0;
}

TEST_F(KeyboardButtons, ClosingTheWindowAsksToQuit) {
  pushQuit();
  discardPendingEvents();
  EXPECT_EQ(game.quitRequested, 1);
}

TEST_F(KeyboardButtons, StartUpNeedsNoJoystick) {
  endButtonScript();
  EXPECT_TRUE(openButtons());
  closeButtons();
}

class UnseenWindow : public GameInPlayTest {};

struct ActiveCase {
  const char* what;
  Uint8 gain;
  Uint8 state;
  bool pauses;
};

TEST_F(UnseenWindow, LosingTheKeyboardOrBeingMinimisedPausesAndNothingElseDoes) {
  const ActiveCase cases[] = {
      {"keyboard focus lost", 0, SDL_APPINPUTFOCUS, true},
      {"minimised", 0, SDL_APPACTIVE, true},
      {"minimised and unfocused", 0, SDL_APPACTIVE | SDL_APPINPUTFOCUS, true},
      {"pointer left the window", 0, SDL_APPMOUSEFOCUS, false},
      {"keyboard focus gained", 1, SDL_APPINPUTFOCUS, false},
      {"restored", 1, SDL_APPACTIVE, false},
  };
  for (const ActiveCase& c : cases) {
    restart();
    pushActiveEvent(c.gain, c.state);
    playFrames(3);
    EXPECT_EQ(game.screenState, c.pauses ? Paused : Playing) << c.what;
  }
}

// A replay makes the pause from its recorded frames, never from the window it
// is watched in.
TEST_F(UnseenWindow, AReplayIgnoresTheWindow) {
  replaceDeviceWithScript();
  pushActiveEvent(0, SDL_APPINPUTFOCUS);
  playFrames(3);
  EXPECT_EQ(game.screenState, Playing) << "a replay read the live window";
}

}  // namespace
