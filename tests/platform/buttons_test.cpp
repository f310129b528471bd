// The button layer as every screen sees it: held state and presses, from the
// script and from the real event queue.

#include "platform/buttons.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/button_script.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/sdl_events.h"

namespace {

class Buttons : public GameTest {};

// Each holdButtons call replaces the whole held set, so the second one lets go of Left and A. The
// numbers just outside the valid range, -1 and ButtonCount, read as not held.
TEST_F(Buttons, HeldButtonsAreExactlyTheScriptedOnes) {
  holdButtons({ButtonLeft, ButtonA});
  EXPECT_EQ(buttonHeld(ButtonLeft), 1);
  EXPECT_EQ(buttonHeld(ButtonA), 1);
  EXPECT_EQ(buttonHeld(ButtonRight), 0);
  holdButtons({ButtonRight});
  EXPECT_EQ(buttonHeld(ButtonLeft), 0);
  EXPECT_EQ(buttonHeld(ButtonRight), 1);
  EXPECT_EQ(buttonHeld(-1), 0);
  EXPECT_EQ(buttonHeld(ButtonCount), 0);
}

TEST_F(Buttons, PressesArriveOnceInOrderThenTheQueueIsEmpty) {
  pressButton(ButtonDown);
  pressButton(ButtonA);
  EXPECT_EQ(drainPresses(), (std::vector<int>{ButtonDown, ButtonA}));
  EXPECT_TRUE(drainPresses().empty());
}

// One press comes through SDL's event queue and the other through the script; a discard that
// cleared just one source would leave a press behind.
TEST_F(Buttons, DiscardingEmptiesTheQueueOfEventsAndScriptedPresses) {
  pushJoystickButton(SDL_JOYBUTTONDOWN, ButtonA);
  pressButton(ButtonB);
  discardPendingEvents();
  EXPECT_TRUE(drainPresses().empty());
}

// Each frame lists its held buttons first, then its presses. Right stays held from the first frame
// into the second without counting as a new press, so the second drain is empty.
TEST_F(Buttons, ScriptedFramesMoveOnAsEachFrameEnds) {
  playButtonFrames({{{ButtonRight}, {ButtonA}}, {{ButtonLeft, ButtonRight}, {}}, {{}, {ButtonB}}});
  EXPECT_EQ(buttonHeld(ButtonRight), 1);
  EXPECT_EQ(drainPresses(), (std::vector<int>{ButtonA}));
  endButtonFrame();
  EXPECT_EQ(buttonHeld(ButtonLeft), 1);
  EXPECT_EQ(buttonHeld(ButtonRight), 1);
  EXPECT_TRUE(drainPresses().empty());
  endButtonFrame();
  EXPECT_EQ(buttonHeld(ButtonRight), 0);
  EXPECT_EQ(drainPresses(), (std::vector<int>{ButtonB}));
  endButtonFrame();  // past the last frame nothing is held
  EXPECT_EQ(buttonHeld(ButtonLeft), 0);
  holdButtons({ButtonUp});
  endButtonFrame();  // with no frames playing, held buttons stay as set
  EXPECT_EQ(buttonHeld(ButtonUp), 1);
}

// Walks through the whole button range, so both the four face buttons and their neighbours 11 and
// 16 are covered where they exist.
TEST_F(Buttons, FaceButtonsAreTwelveToFifteen) {
  for (int button = 0; button < ButtonCount; ++button) {
    EXPECT_EQ(isFaceButton(button), button >= 12 && button <= 15) << button;
  }
}

}  // namespace
