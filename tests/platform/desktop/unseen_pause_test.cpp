// A game in play pauses when its window loses the keyboard or is minimised,
// just as a fresh Start press pauses it; the window's events are pushed as
// the window system sends them.

#include <gtest/gtest.h>

#include <vector>

#include "platform/button_script.h"
#include "platform/button_watch.h"
#include "platform/buttons.h"
#include "play/level.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

class UnseenPause : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startLevel();
    game.screenState = Playing;
    game.playStartArmed = 1;
  }

  // A fresh game in play, for the next case of a table.
  void restart() {
    TearDown();
    SetUp();
  }
};

void pushActiveEvent(Uint8 gain, Uint8 state) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = SDL_ACTIVEEVENT;
  event.active.type = SDL_ACTIVEEVENT;
  event.active.gain = gain;
  event.active.state = state;
  ASSERT_EQ(SDL_PushEvent(&event), 0);
}

// One whole frame as the loop runs it: the handler, then the frame's end.
void playFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    runFrame();
    presentFrame();
  }
}

struct ActiveCase {
  const char* what;
  Uint8 gain;
  Uint8 state;
  bool pauses;
};

TEST_F(UnseenPause, LosingTheKeyboardOrBeingMinimisedPausesAndNothingElseDoes) {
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
  pushActiveEvent(0, SDL_APPINPUTFOCUS);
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
  pushActiveEvent(0, SDL_APPINPUTFOCUS);
  playFrames(2);
  EXPECT_EQ(game.screenState, Paused);
}

TEST_F(UnseenPause, OnlyThePlayScreenPauses) {
  for (ScreenState screen : {Intro, Menu, Paused}) {
    restart();
    game.screenState = screen;
    pushActiveEvent(0, SDL_APPINPUTFOCUS);
    playFrames(1);
    // Whatever the screen became, no Start is left waiting for a later play screen.
    game.screenState = Playing;
    game.playStartArmed = 1;
    playFrames(3);
    EXPECT_EQ(game.screenState, Playing) << "from screen " << screen;
  }
}

std::vector<ScriptedFrame> seenFrames;

void keepSeenFrame(const ScriptedFrame& frame) { seenFrames.push_back(frame); }

bool holdsStart(const ScriptedFrame& frame) {
  for (int button : frame.held) {
    if (button == ButtonStart) {
      return true;
    }
  }
  return false;
}

// A recording keeps the press as Start held; a replay makes the pause from
// that and never from the window it is watched in.
TEST_F(UnseenPause, ARecordingKeepsThePressAndAReplayIgnoresTheWindow) {
  seenFrames.clear();
  watchButtonFrames(keepSeenFrame);
  pushActiveEvent(0, SDL_APPINPUTFOCUS);
  playFrames(2);
  watchButtonFrames(nullptr);
  ASSERT_EQ(seenFrames.size(), 2u);
  EXPECT_FALSE(holdsStart(seenFrames[0]));
  EXPECT_TRUE(holdsStart(seenFrames[1]));
  EXPECT_EQ(game.screenState, Paused);

  restart();
  replaceDeviceWithScript();
  pushActiveEvent(0, SDL_APPINPUTFOCUS);
  playFrames(3);
  EXPECT_EQ(game.screenState, Playing) << "a replay read the live window";

  restart();
  replaceDeviceWithScript();
  playButtonFrames(seenFrames);
  playFrames(2);
  EXPECT_EQ(game.screenState, Paused) << "the recorded frames did not pause the replay";
}

}  // namespace
