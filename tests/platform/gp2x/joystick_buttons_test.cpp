// On the console every button is joystick 0's own: first through the script
// seam, then as the device reports them, with its own button numbers, held and
// pressed through SDL's real joystick layer and its event queue, no script
// standing in. SDL2's virtual joystick (beneath sdl12-compat) is the device.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "play/level.h"
#include "screens/intro.h"
#include "screens/menu.h"
#include "screens/pause.h"
#include "screens/play.h"
#include "shell/game_state.h"
#include "shell/lifecycle.h"
#include "support/child_process.h"
#include "support/game_fixture.h"
#include "support/sdl_events.h"
#include "support/virtual_joystick.h"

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
  pushKey(SDL_KEYDOWN, SDLK_SPACE);
  int button = -1;
  EXPECT_FALSE(nextButtonPress(&button));
  EXPECT_EQ(game.quitRequested, 0);

  pushQuit();
  EXPECT_FALSE(nextButtonPress(&button));
  EXPECT_EQ(game.quitRequested, 1);
}

TEST_F(JoystickButtons, PressesOfAnyJoystickComeThroughAsNumberedAndReleasesDoNot) {
  for (const Uint8 type : {SDL_JOYBUTTONUP, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP}) {
    pushJoystickButton(type, ButtonStart, 1);
  }
  int button = -1;
  ASSERT_TRUE(nextButtonPress(&button));
  EXPECT_EQ(button, ButtonStart);
  EXPECT_FALSE(nextButtonPress(&button));
}

// The GP2X's buttons 0 to 17 (some numbers stand for diagonals the game leaves
// alone).
constexpr int kDeviceButtons = 18;

// The numbers the device sends, as the console documents them.
constexpr int kUp = 0;
constexpr int kLeft = 2;
constexpr int kDown = 4;
constexpr int kRight = 6;
constexpr int kStart = 8;
constexpr int kSelect = 9;
constexpr int kFaceButtons[] = {12, 13, 14, 15};
constexpr int kVolumeUp = 16;
constexpr int kVolumeDown = 17;

class JoystickZero : public GameTest {
 protected:
  void SetUp() override {
    if (!attachVirtualJoystick(device_, kVirtualGameControllerType, 0, kDeviceButtons)) {
      GTEST_SKIP() << "this SDL offers no virtual joystick";
    }
    GameTest::SetUp();
    endButtonScript();  // the device alone
    ASSERT_TRUE(openButtons());
    ASSERT_NE(game.joystick, nullptr);
    ASSERT_TRUE(openVirtualJoystick(device_));
  }

  void TearDown() override {
    if (device_.joystick != nullptr) {
      closeButtons();
    }
    GameTest::TearDown();
  }

  // Exactly these device buttons are down from now on; the device reports
  // each change once SDL next looks.
  void hold(std::initializer_list<int> numbers) {
    for (int number = 0; number < kDeviceButtons; ++number) {
      bool down = false;
      for (int held : numbers) {
        down = down || held == number;
      }
      device_.setButton(device_.joystick, number, down ? 1 : 0);
    }
  }

  VirtualJoystick device_;
};

TEST_F(JoystickZero, EachButtonIsHeldUnderItsOwnNumberAndNoOther) {
  for (int number = 0; number < kDeviceButtons; ++number) {
    hold({number});
    discardPendingEvents();  // SDL takes in the device's state as it drains its queue
    for (int asked = 0; asked < kDeviceButtons; ++asked) {
      EXPECT_EQ(buttonHeld(asked), asked == number ? 1 : 0)
          << "device button " << number << " down, button " << asked << " asked";
    }
  }
  hold({});
  discardPendingEvents();
  for (int asked = 0; asked < kDeviceButtons; ++asked) {
    EXPECT_EQ(buttonHeld(asked), 0) << "nothing down, button " << asked << " asked";
  }
}

// A game in its first level, on the play screen, Start seen up.
void startPlaying() {
  startLevel();
  game.screenState = Playing;
  game.playStartArmed = 1;
}

struct ScreenCase {
  std::string what;
  std::function<void()> before;
  void (*handler)();
  int deviceButton;
  std::function<bool()> done;
};

// What each screen does with the numbers the device sends, in one frame each.
TEST_F(JoystickZero, TheScreensActOnTheDevicesOwnNumbers) {
  std::vector<ScreenCase> cases = {
      {"Up moves the menu's highlight", [] { game.screenState = Menu; }, runMenu, kUp,
       [] { return game.menuChoice == 1; }},
      {"Down moves the menu's highlight", [] { game.screenState = Menu; }, runMenu, kDown,
       [] { return game.menuChoice == 1; }},
      {"Left walks left", startPlaying, runPlay, kLeft,
       [] { return game.leftHeld == 1 && game.rightHeld == 0 && game.heroX < 160; }},
      {"Right walks right", startPlaying, runPlay, kRight,
       [] { return game.rightHeld == 1 && game.leftHeld == 0 && game.heroX > 160; }},
      {"Start pauses", startPlaying, runPlay, kStart, [] { return game.screenState == Paused; }},
      {"Select abandons a paused game", [] { game.screenState = Paused; }, runPause, kSelect,
       [] { return game.screenState == Menu; }},
      {"Volume up makes it louder", [] { startPlaying(), game.volume = 100; }, runPlay, kVolumeUp,
       [] { return game.volume > 100; }},
      {"Volume down makes it softer", [] { startPlaying(), game.volume = 100; }, runPlay,
       kVolumeDown, [] { return game.volume < 100; }},
  };
  for (int face : kFaceButtons) {
    cases.push_back({"face button " + std::to_string(face) + " leaves the intro",
                     [] { game.screenState = Intro; }, runIntro, face,
                     [] { return game.screenState == Menu; }});
    cases.push_back({"face button " + std::to_string(face) + " jumps", startPlaying, runPlay, face,
                     [] { return game.jumpHeld == 1; }});
  }
  for (const ScreenCase& c : cases) {
    SDL_Joystick* const joystick = game.joystick;
    resetGameState();
    game.screen = SDL_GetVideoSurface();
    game.joystick = joystick;
    game.highScores = {1000, 800, 600, 400, 200};
    c.before();
    hold({c.deviceButton});
    c.handler();
    EXPECT_TRUE(c.done()) << c.what;
    hold({});
    discardPendingEvents();
  }
}

// Without its joystick subsystem the console could never open joystick 0.
TEST(ConsoleStartUp, OpensJoystickZeroOfTheDevice) {
  const ChildResult child = runInChild([] {
    VirtualJoystick device;
    if (!attachVirtualJoystick(device, kVirtualGameControllerType, 0, kDeviceButtons)) {
      return 77;
    }
    char name[] = "talusfall";
    char* argv[] = {name, nullptr};
    if (!startUp(1, argv)) {
      return 1;
    }
    return game.joystick != nullptr && SDL_WasInit(SDL_INIT_JOYSTICK) != 0 ? 0 : 2;
  });
  ASSERT_TRUE(child.exited) << child.output;
  if (child.status == 77) {
    GTEST_SKIP() << "this SDL offers no virtual joystick";
  }
  EXPECT_EQ(child.status, 0) << child.output;
}

}  // namespace
