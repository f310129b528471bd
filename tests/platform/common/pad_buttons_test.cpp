// A gamepad in sdl12-compat's game-controller layout stands in for the
// console's buttons: its events, pushed here as a pad would send them, press
// and hold the console button of each pad button, stick direction and hat.

#include "platform/common/pad_buttons.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/buttons.h"
#include "platform/common/pad_map.h"
#include "platform/device.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/child_process.h"
#include "support/game_fixture.h"
#include "support/sdl_events.h"
#include "support/virtual_joystick.h"

namespace {

// The buttons open after the base fixture is set up and close before it is torn down, so they are
// open only while the game around them exists.
class PadButtons : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(openButtons());
  }
  void TearDown() override {
    closeButtons();
    GameTest::TearDown();
  }
};

// Lists the held buttons by rising button number, not in the order they went down. With the stick
// pushed right and then down, drainPresses gives Right, Down while this gives Down, Right, so the
// expected lists below differ in order.
std::vector<int> heldButtons() {
  std::vector<int> held;
  for (int button = 0; button < ButtonCount; ++button) {
    if (buttonHeld(button) != 0) {
      held.push_back(button);
    }
  }
  return held;
}

TEST_F(PadButtons, EachPadButtonPressesAndHoldsItsConsoleButtonUntilReleased) {
  struct Case {
    Uint8 padButton;
    int button;
  };
  const Case cases[] = {
      {PadDpadUp, ButtonUp},
      {PadDpadLeft, ButtonLeft},
      {PadDpadDown, ButtonDown},
      {PadDpadRight, ButtonRight},
      {PadStart, ButtonStart},
      {PadBack, ButtonSelect},
      {PadSouth, ButtonA},
      {PadEast, ButtonB},
      {PadWest, ButtonX},
      {PadNorth, ButtonY},
      {PadRightShoulder, ButtonVolumeUp},
      {PadLeftShoulder, ButtonVolumeDown},
  };
  // Each round ends with its button released and nothing held, so a button that sticks fails in
  // its own case and does not blur the next.
  for (const Case& c : cases) {
    pushJoystickButton(SDL_JOYBUTTONDOWN, c.padButton);
    pushJoystickButton(SDL_JOYBUTTONDOWN, c.padButton);  // a repeated report is no new press
    EXPECT_EQ(drainPresses(), std::vector<int>{c.button}) << int(c.padButton);
    EXPECT_EQ(heldButtons(), std::vector<int>{c.button}) << int(c.padButton);
    pushJoystickButton(SDL_JOYBUTTONUP, c.padButton);
    EXPECT_TRUE(drainPresses().empty()) << int(c.padButton);
    EXPECT_TRUE(heldButtons().empty()) << int(c.padButton);
  }
}

TEST_F(PadButtons, GuideStickClicksAndButtonsOutsideTheLayoutDoNothing) {
  // The casts give the list one element type, as its names and plain numbers need. 255 is the
  // highest number a Uint8 can carry, so a lookup by pad button must cope with that too.
  for (int padButton : {int(PadGuide), int(PadLeftStickClick), int(PadRightStickClick), 15, 21,
                        int(PadButtonLimit), 255}) {
    pushJoystickButton(SDL_JOYBUTTONDOWN, static_cast<Uint8>(padButton));
  }
  EXPECT_TRUE(drainPresses().empty());
  EXPECT_TRUE(heldButtons().empty());
}

TEST_F(PadButtons, TheLeftStickCountsOnlyBeyondTheDeadZone) {
  // The dead zone includes its own edge on both sides: a lean of exactly kStickDeadZone is still
  // rest, and one step more, as below, is a press.
  pushJoystickAxis(PadLeftStickX, -kStickDeadZone);
  pushJoystickAxis(PadLeftStickY, kStickDeadZone);
  EXPECT_TRUE(drainPresses().empty());
  EXPECT_TRUE(heldButtons().empty());

  pushJoystickAxis(PadLeftStickX, -kStickDeadZone - 1);
  pushJoystickAxis(PadLeftStickX, -32768);  // leaning further is no new press
  EXPECT_EQ(drainPresses(), std::vector<int>{ButtonLeft});
  EXPECT_EQ(heldButtons(), std::vector<int>{ButtonLeft});

  // No centred report comes between, so this one event must both let go of Left and press Right.
  pushJoystickAxis(PadLeftStickX, 32767);  // straight across to the other side
  pushJoystickAxis(PadLeftStickY, 20000);
  EXPECT_EQ(drainPresses(), (std::vector<int>{ButtonRight, ButtonDown}));
  EXPECT_EQ(heldButtons(), (std::vector<int>{ButtonDown, ButtonRight}));

  // 100 lies within the dead zone, so it ends Right without the stick being exactly centred. The
  // other axis swings from Down to Up in one step, which makes Up the only new press.
  pushJoystickAxis(PadLeftStickX, 100);
  pushJoystickAxis(PadLeftStickY, -20000);
  EXPECT_EQ(drainPresses(), std::vector<int>{ButtonUp});
  EXPECT_EQ(heldButtons(), std::vector<int>{ButtonUp});

  pushJoystickAxis(2, -32768);  // the right stick and the triggers are not bound
  pushJoystickAxis(4, 32767);
  // Lets go of Up, so anything still held afterwards could only come from axes 2 and 4.
  pushJoystickAxis(PadLeftStickY, 0);
  EXPECT_TRUE(drainPresses().empty());
  EXPECT_TRUE(heldButtons().empty());
}

// docs/desktop.md: the stick counts once it leans past a quarter of its way.
TEST_F(PadButtons, TheStickCountsOnceItLeansPastAQuarterOfItsWay) {
  // The values are plain numbers, not multiples of kStickDeadZone, so that a changed constant
  // cannot carry the test along with it. A quarter of 32767 is about 8192: 6000 falls short of it
  // and 10000 is past it, in both directions of both axes.
  struct Case {
    Uint8 axis;
    Sint16 value;
    std::vector<int> held;
  };
  const Case cases[] = {
      {PadLeftStickX, 6000, {}},
      {PadLeftStickX, -6000, {}},
      {PadLeftStickY, 6000, {}},
      {PadLeftStickY, -6000, {}},
      {PadLeftStickX, 10000, {ButtonRight}},
      {PadLeftStickX, -10000, {ButtonLeft}},
      {PadLeftStickY, 10000, {ButtonDown}},
      {PadLeftStickY, -10000, {ButtonUp}},
  };
  for (const Case& c : cases) {
    pushJoystickAxis(c.axis, c.value);
    EXPECT_EQ(drainPresses(), c.held) << "axis " << int(c.axis) << " at " << c.value;
    EXPECT_EQ(heldButtons(), c.held) << "axis " << int(c.axis) << " at " << c.value;
    // Back to the centre, so that the next case starts from rest: 10000 to the right is followed
    // by 10000 to the left, and each must show one press of its own. Whatever this move leaves in
    // the queue is thrown away.
    pushJoystickAxis(c.axis, 0);
    drainPresses();
  }
}

TEST_F(PadButtons, TheFirstHatIsADpadToo) {
  pushJoystickHat(0, SDL_HAT_UP);
  // Up stays down as the hat rolls on to the diagonal, so this event adds only Right. A second Up
  // in the list would mean that a held direction was pressed anew.
  pushJoystickHat(0, SDL_HAT_RIGHTUP);
  EXPECT_EQ(drainPresses(), (std::vector<int>{ButtonUp, ButtonRight}));
  EXPECT_EQ(heldButtons(), (std::vector<int>{ButtonUp, ButtonRight}));
  pushJoystickHat(0, SDL_HAT_LEFTDOWN);  // a diagonal at once presses its first direction
  EXPECT_EQ(drainPresses(), std::vector<int>{ButtonLeft});
  EXPECT_EQ(heldButtons(), (std::vector<int>{ButtonLeft, ButtonDown}));
  // The first hat has to be let go here, or its Left and Down would hide whether the second hat
  // does anything.
  pushJoystickHat(0, SDL_HAT_CENTERED);
  pushJoystickHat(1, SDL_HAT_UP);
  EXPECT_TRUE(drainPresses().empty());
  EXPECT_TRUE(heldButtons().empty());
}

TEST_F(PadButtons, AnyPadCountsAndTheKeyboardWorksBeside) {
  pushJoystickButton(SDL_JOYBUTTONDOWN, PadSouth, 1);
  pushKey(SDL_KEYDOWN, SDLK_RETURN);
  // Presses of both devices come out in the order they were pushed, the pad's A before the B of
  // Return.
  EXPECT_EQ(drainPresses(), (std::vector<int>{ButtonA, ButtonB}));
}

// Input pushed before the call is there for its first frame. endButtonFrame closes each frame, as
// the next one needs.
void showFrames(int count) {
  for (int i = 0; i < count; ++i) {
    runFrame();
    endButtonFrame();
  }
}

TEST_F(PadButtons, APadAloneGoesFromTheIntroThroughTheMenuIntoAGameAndWalks) {
  pushJoystickButton(SDL_JOYBUTTONDOWN, PadEast);
  showFrames(1);
  EXPECT_EQ(game.screenState, Menu);
  pushJoystickButton(SDL_JOYBUTTONUP, PadEast);
  pushJoystickButton(SDL_JOYBUTTONDOWN, PadSouth);  // PLAY is highlighted first
  showFrames(1);
  ASSERT_EQ(game.screenState, Playing);
  pushJoystickButton(SDL_JOYBUTTONUP, PadSouth);

  const int32_t startX = game.heroX;
  // One event is enough for five frames of walking: the hero moves by what is held, and the stick
  // stays leaning until it reports otherwise.
  pushJoystickAxis(PadLeftStickX, 30000);
  showFrames(5);
  EXPECT_GT(game.heroX, startX);
  pushJoystickAxis(PadLeftStickX, 0);
  pushJoystickButton(SDL_JOYBUTTONDOWN, PadStart);
  showFrames(2);
  EXPECT_EQ(game.screenState, Paused);
}

TEST(PadLayout, TheGameControllerLayoutIsAskedForUnlessTheUserChoseOtherwise) {
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  prepareDevice();
  EXPECT_STREQ(getenv("SDL12COMPAT_USE_GAME_CONTROLLERS"), "1");
  // The last argument overwrites the "1" that the first prepareDevice left in the environment.
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "0", 1);
  prepareDevice();
  EXPECT_STREQ(getenv("SDL12COMPAT_USE_GAME_CONTROLLERS"), "0");
  // The environment belongs to the whole test process, so the "0" must not stay for later tests.
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
}

// The child's exit status when the pad cannot be made. It must stay clear of the failure count,
// which reaches 13 at most: twelve buttons and the stick.
constexpr int kNoVirtualPad = 77;

// SDL2's own game-controller button numbers (SDL_GameControllerButton), which
// its virtual controller takes as its button numbers.
struct ControllerCase {
  int controllerButton;
  const char* name;
  int button;
};
// Numbers 5, 7 and 8 are missing because they are the guide button and the two stick clicks, which
// press nothing.
constexpr ControllerCase kControllerCases[] = {
    {0, "A", ButtonA},
    {1, "B", ButtonB},
    {2, "X", ButtonX},
    {3, "Y", ButtonY},
    {4, "back", ButtonSelect},
    {6, "start", ButtonStart},
    {9, "left shoulder", ButtonVolumeDown},
    {10, "right shoulder", ButtonVolumeUp},
    {11, "d-pad up", ButtonUp},
    {12, "d-pad down", ButtonDown},
    {13, "d-pad left", ButtonLeft},
    {14, "d-pad right", ButtonRight},
};

// Runs in a child process and returns its exit status: 0 when every part works, the number of
// failures, or kNoVirtualPad. The order matters: the pad is attached and prepareDevice sets the
// layout before SDL_Init, so that SDL finds both when it starts its joysticks.
int playVirtualPad() {
  SDL_Quit();
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  VirtualJoystick pad;
  if (!attachVirtualJoystick(pad, kVirtualGameControllerType, kGameControllerAxes,
                             kGameControllerButtons)) {
    return kNoVirtualPad;
  }
  prepareDevice();
  // Exactly one joystick is required, so a machine with a real pad plugged in skips the test
  // instead of opening the wrong one.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0 ||
      SDL_SetVideoMode(kScreenWidth, kScreenHeight, 16, 0) == nullptr || SDL_NumJoysticks() != 1 ||
      !openButtons()) {
    return kNoVirtualPad;
  }
  // The one pad plugged in is the player's: the game opens it.
  if (game.joystick == nullptr) {
    std::printf("a single pad was not opened\n");
    return 1;
  }
  if (!openVirtualJoystick(pad)) {
    return kNoVirtualPad;
  }
  int failures = 0;
  for (const ControllerCase& c : kControllerCases) {
    pad.setButton(pad.joystick, c.controllerButton, 1);
    const std::vector<int> presses = drainPresses();
    // Read while the button is still down, since the next line lets it go.
    const bool held = buttonHeld(c.button) != 0;
    pad.setButton(pad.joystick, c.controllerButton, 0);
    const bool pressedRight = presses == std::vector<int>{c.button};
    // The left side runs first, so the release has been through the queue before buttonHeld is
    // asked.
    const bool released = drainPresses().empty() && buttonHeld(c.button) == 0;
    if (!pressedRight || !held || !released) {
      std::printf("%s: %zu presses, held %d, released %d\n", c.name, presses.size(), held,
                  released);
      ++failures;
    }
  }
  pad.setAxis(pad.joystick, PadLeftStickX, -30000);
  if (drainPresses() != std::vector<int>{ButtonLeft} || buttonHeld(ButtonLeft) == 0) {
    std::printf("stick left did not walk left\n");
    ++failures;
  }
  closeButtons();
  SDL_Quit();
  return failures;
}

TEST(VirtualPad, EveryBoundPartOfARealGameControllerPressesAndHoldsItsButton) {
  // The child starts SDL anew: forked beside SDL's threads it would wait for
  // ever for those it does not have when it quits SDL.
  SDL_Quit();
  const ChildResult child = runInChild(playVirtualPad);
  ASSERT_TRUE(child.exited) << child.output;
  // Checked before the comparison with 0, or a machine without virtual pads would be reported as
  // 77 failures.
  if (child.status == kNoVirtualPad) {
    GTEST_SKIP() << "SDL2 offers no virtual pad here";
  }
  EXPECT_EQ(child.status, 0) << child.output;
}

}  // namespace
