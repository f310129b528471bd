/*
 * Runs the pause screen one frame at a time with a chosen set of held buttons, then reads back the
 * shared game state and the display. The resume rule turns on pauseStartArmed: a frame that sees
 * Start up sets it to 1, only then does Start resume play, and leaving the screen sets it back to
 * 0. Further tests check that the game stands still apart from its explosions, and that the texts
 * and their shadows lie over the field.
 */
#include "screens/pause.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

constexpr Colour kFieldBlue = {0, 0, 255};
constexpr Colour kRockGreen = {0, 255, 0};
constexpr Colour kBlack = {0, 0, 0};
constexpr Colour kRed = {255, 0, 0};
constexpr Colour kLightRed = {255, 50, 50};

// One colour for each step of a big rock's burst, frame 0 being the rock.
constexpr Colour kBurstColours[] = {
    kRockGreen, {255, 255, 0}, {0, 255, 255}, {255, 128, 0}, {128, 0, 255}, {255, 255, 255}};

class PauseScreen : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.screenState = Paused;
    game.pauseStartArmed = 0;  // as at every pause's start
  }

  void giveSolidSprites() {
    game.sprites.backgroundSprite = solidSprite(kScreenWidth, kScreenHeight, kFieldBlue);
    for (size_t frame = 0; frame < std::size(kBurstColours); ++frame) {
      game.sprites.bigRockFrames[frame] = solidSprite(32, 16, kBurstColours[frame]);
    }
  }
};

// One frame of a pause: the buttons held in it, and the screen and flag it must leave. The held
// list does not own its buttons, so a frame must not be kept beyond the call it is written in.
struct PauseFrame {
  std::initializer_list<int> held;
  ScreenState expectedState;
  int32_t expectedArmed;
};

// Plays the frames in order on one running state, so the flag left by each frame is what the next
// one starts from. An empty held list means that no button is down.
void playPauseFrames(std::initializer_list<PauseFrame> frames) {
  int index = 0;
  for (const PauseFrame& frame : frames) {
    holdButtons(frame.held);
    runPause();
    EXPECT_EQ(game.screenState, frame.expectedState) << "frame " << index;
    EXPECT_EQ(game.pauseStartArmed, frame.expectedArmed) << "frame " << index;
    ++index;
  }
}

TEST_F(PauseScreen, StartHeldSinceThePauseKeepsItPausedUntilReleasedAndPressedAgain) {
  // The flag stays 0 while Start is held, even with Up added. The empty frame sets it to 1, Left
  // and A leave it there, and the next Start resumes play and clears it.
  playPauseFrames({
      {{ButtonStart}, Paused, 0},
      {{ButtonStart, ButtonUp}, Paused, 0},
      {{}, Paused, 1},
      {{ButtonLeft, ButtonA}, Paused, 1},
      {{ButtonStart}, Playing, 0},
  });
}

TEST_F(PauseScreen, SelectAbandonsTheGameBeforeStartIsLookedAt) {
  struct SelectCase {
    std::initializer_list<int> held;
    int32_t armedBefore;
    ScreenState expectedState;
  };
  const SelectCase cases[] = {
      {{ButtonSelect, ButtonStart}, 1, Menu},  // resuming would have been allowed
      {{ButtonSelect, ButtonStart}, 0, Menu},  // Start still held from pausing
      {{ButtonSelect}, 0, Menu},               // armed by Start being up, then disarmed
  };
  for (const SelectCase& c : cases) {
    game.screenState = Paused;
    game.pauseStartArmed = c.armedBefore;
    holdButtons(c.held);
    runPause();
    EXPECT_EQ(game.screenState, c.expectedState) << "armed before: " << c.armedBefore;
    // The flag must end at 0 whatever it was before, so that the next pause starts unarmed.
    EXPECT_EQ(game.pauseStartArmed, 0) << "armed before: " << c.armedBefore;
  }
}

TEST_F(PauseScreen, PressEventsAndTheVolumeButtonsDoNothing) {
  // Armed on purpose: if the press event of Start counted as holding it, this frame would resume
  // the game.
  game.pauseStartArmed = 1;
  pressButton(ButtonStart);
  pressButton(ButtonSelect);
  holdButtons({ButtonVolumeUp, ButtonVolumeDown});
  runPause();
  EXPECT_EQ(game.screenState, Paused);
  EXPECT_EQ(game.volume, 120);
  int button = 0;
  EXPECT_FALSE(nextButtonPress(&button)) << "the pending presses were discarded";
}

TEST_F(PauseScreen, ExplosionsPlayToTheirEndWhileNothingElseMoves) {
  giveSolidSprites();
  game.rockKind = Big;
  game.rockSize = 32;
  game.level = 4;
  game.lives = 2;
  game.score = 17;
  game.heroX = 100;
  game.heroY = 192;
  game.heroFrame = 3;
  game.fallingRocks = {{192, 60, 1, 3}};
  game.landedRocks = {{0, 208, 0, 3}};
  // The bursts start at steps 4 and 0, so they end in different frames. Each frame draws the
  // current step and then counts on: the first shows 4, then 5, then nothing.
  game.explosions = {{64, 100, 4}, {128, 100, 0}};

  runPause();
  EXPECT_TRUE(shows(70, 105, kBurstColours[4]));
  runPause();
  EXPECT_TRUE(shows(70, 105, kBurstColours[5]));
  runPause();
  EXPECT_TRUE(shows(70, 105, kFieldBlue)) << "a finished burst is no longer drawn";
  // With the three frames above this makes 13, far more than the six the second burst needs, so a
  // count still at 6 shows that it stops there.
  for (int frame = 0; frame < 10; ++frame) {
    runPause();
  }
  EXPECT_EQ(game.explosions[0].frame, 6);
  EXPECT_EQ(game.explosions[1].frame, 6);
  EXPECT_EQ(game.explosions.size(), 2u) << "only play retires explosions";
  EXPECT_TRUE(shows(140, 105, kFieldBlue));

  EXPECT_TRUE(shows(200, 65, kRockGreen)) << "the falling rock is still drawn";
  EXPECT_EQ(game.fallingRocks[0].y, 60);
  EXPECT_EQ(game.landedRocks.size(), 1u);
  EXPECT_EQ(game.heroX, 100);
  EXPECT_EQ(game.heroY, 192);
  EXPECT_EQ(game.heroFrame, 3);
  EXPECT_EQ(game.level, 4);
  EXPECT_EQ(game.lives, 2);
  EXPECT_EQ(game.score, 17);
  EXPECT_EQ(game.screenState, Paused);
}

TEST_F(PauseScreen, TextsWithTheirShadowsLieOverThePlayField) {
  openGameFont();
  // The solid sprites hold no black, so black found near a text must be its shadow.
  giveSolidSprites();
  runPause();
  struct TextBox {
    int left;
    int top;
    int right;
    Colour colour;
  };
  const TextBox boxes[] = {
      {145, 110, 200, kRed},
      {100, 140, 230, kLightRed},
      {100, 155, 240, kLightRed},
  };
  for (const TextBox& box : boxes) {
    EXPECT_TRUE(boxShows(box.left, box.top, box.right, box.top + 12, box.colour))
        << "text at y " << box.top;
    EXPECT_TRUE(boxShows(box.left, box.top, box.right + 1, box.top + 13, kBlack))
        << "shadow of the text at y " << box.top;
    // The shadow lies one pixel right of and below its text, never left or above.
    EXPECT_FALSE(boxShows(0, box.top - 4, box.left, box.top + 13, kBlack));
    EXPECT_FALSE(boxShows(box.left, box.top - 4, box.right + 1, box.top, kBlack));
  }
  // Row 105 ends just above the margin checked over the first text, which starts at 110 - 4 = 106.
  EXPECT_FALSE(boxShows(0, 0, 319, 105, kBlack)) << "only the texts cast shadows";
}

}  // namespace
