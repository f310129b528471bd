// A game in play that the player can no longer see pauses, just as a fresh
// Start press pauses it: told so by the device, the button layer reads Start
// up, then held.

#include "platform/unseen_pause.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/button_script.h"
#include "platform/button_watch.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/game_in_play.h"

namespace {

class UnseenPause : public GameInPlayTest {};

// The frames of a pause the player makes: Start up, then held.
TEST_F(UnseenPause, PausesInTheFrameAFreshStartPressWould) {
  playButtonFrames({{{}, {}}, {{ButtonStart}, {}}});
  playFrames(1);
  EXPECT_EQ(game.screenState, Playing);
  playFrames(1);
  const ScreenState afterPress = game.screenState;
  const int32_t armedAfterPress = game.playStartArmed;
  const int32_t pauseArmedAfterPress = game.pauseStartArmed;

  restart();
  pauseWhenUnseen();
  playFrames(1);
  EXPECT_EQ(game.screenState, Playing) << "Start is first seen up, as in a press";
  playFrames(1);
  EXPECT_EQ(game.screenState, afterPress);
  EXPECT_EQ(game.playStartArmed, armedAfterPress);
  EXPECT_EQ(game.pauseStartArmed, pauseArmedAfterPress);
  playFrames(5);
  EXPECT_EQ(game.screenState, Paused) << "the pause must last without Start";
}

TEST_F(UnseenPause, PausesEvenWhileStartIsHeldSinceTheGameResumed) {
  holdButtons({ButtonStart});
  game.playStartArmed = 0;
  pauseWhenUnseen();
  playFrames(2);
  EXPECT_EQ(game.screenState, Paused);
}

TEST_F(UnseenPause, OnlyThePlayScreenPauses) {
  for (ScreenState screen : {Intro, Menu, Paused}) {
    restart();
    game.screenState = screen;
    pauseWhenUnseen();
    playFrames(1);
    // Whatever the screen became, no Start is left waiting for a later play screen.
    game.screenState = Playing;
    game.playStartArmed = 1;
    playFrames(3);
    EXPECT_EQ(game.screenState, Playing) << "from screen " << screen;
  }
}

std::vector<ButtonFrame> seenFrames;

void keepSeenFrame(const ButtonFrame& frame) { seenFrames.push_back(frame); }

bool holdsStart(const ButtonFrame& frame) {
  for (int button : frame.held) {
    if (button == ButtonStart) {
      return true;
    }
  }
  return false;
}

// A recording keeps the press as Start held; a replay makes the pause from that.
TEST_F(UnseenPause, ARecordingKeepsThePressAndAReplayMakesItAgain) {
  seenFrames.clear();
  watchButtonFrames(keepSeenFrame);
  pauseWhenUnseen();
  playFrames(2);
  watchButtonFrames(nullptr);
  ASSERT_EQ(seenFrames.size(), 2u);
  EXPECT_FALSE(holdsStart(seenFrames[0]));
  EXPECT_TRUE(holdsStart(seenFrames[1]));
  EXPECT_EQ(game.screenState, Paused);

  restart();
  replaceDeviceWithScript();
  playButtonFrames(seenFrames);
  playFrames(2);
  EXPECT_EQ(game.screenState, Paused) << "the recorded frames did not pause the replay";
}

}  // namespace
