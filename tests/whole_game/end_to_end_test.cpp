// A whole run of the game through the real frame dispatch, headless, with the
// buttons scripted frame by frame: intro, menu, a game with a pause, strikes
// until the last life, the new high-score row, EXIT and the shutdown.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "shell/lifecycle.h"
#include "support/child_process.h"
#include "support/game_fixture.h"

namespace {

// A game this long is stuck, not still playing.
constexpr int kMostFramesOfAGame = 200000;
// Landings at which the hero stops dodging and looks for the rocks: by then
// the score earns a place in the table.
constexpr int32_t kTableWorthyScore = 200;
// With this seed the simple player below lives long enough to reach the table;
// with many others it loses its lives sooner.
constexpr unsigned kSeed = 4;
constexpr int32_t kRightmostHeroX = kScreenWidth - kHeroSize;

void showFrame() {
  runFrame();
  SDL_Flip(game.screen);
  endButtonFrame();
}

// Counts pixels of one colour in a rectangle of the display.
int countColour(int x, int y, int w, int h, Uint8 red, Uint8 green, Uint8 blue) {
  int count = 0;
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column) {
      count += isColour(game.screen, column, row, red, green, blue) ? 1 : 0;
    }
  }
  return count;
}

// Where the hero is safe from the falling rock, or right under it.
int32_t targetX(bool seekRock) {
  const Rock& rock = game.fallingRocks.front();
  if (seekRock) {
    return std::min(std::max(rock.x + (game.rockSize - kHeroSize) / 2, 0), kRightmostHeroX);
  }
  const int32_t leftOfRock = rock.x - kHeroSize;
  const int32_t rightOfRock = rock.x + game.rockSize;
  if (game.heroX <= leftOfRock || game.heroX >= rightOfRock) {
    return game.heroX;
  }
  if (leftOfRock < 0) {
    return rightOfRock;
  }
  if (rightOfRock > kRightmostHeroX) {
    return leftOfRock;
  }
  return game.heroX - leftOfRock < rightOfRock - game.heroX ? leftOfRock : rightOfRock;
}

// One frame of a simple player: walks to the target, jumping when a pile
// stops it.
void steerHero(bool seekRock, int32_t& lastHeroX) {
  const int32_t target = targetX(seekRock);
  const bool blocked = game.heroX == lastHeroX;
  lastHeroX = game.heroX;
  if (target < game.heroX) {
    blocked ? holdButtons({ButtonLeft, ButtonA}) : holdButtons({ButtonLeft});
  } else if (target > game.heroX) {
    blocked ? holdButtons({ButtonRight, ButtonA}) : holdButtons({ButtonRight});
  } else {
    holdButtons({});
  }
}

void playUntilGameOver() {
  int32_t lastHeroX = -1;
  for (int frame = 0; frame < kMostFramesOfAGame && game.screenState == Playing; ++frame) {
    steerHero(game.score >= kTableWorthyScore, lastHeroX);
    showFrame();
  }
  holdButtons({});
}

void introAndMenu() {
  showFrame();
  ASSERT_EQ(game.screenState, Intro);
  EXPECT_GT(countColour(100, 88, 120, 32, 255, 255, 255), 40) << "the intro shows no text";
  pressButton(ButtonDown);  // not a face button: the intro stays
  showFrame();
  ASSERT_EQ(game.screenState, Intro);
  pressButton(ButtonA);
  showFrame();
  ASSERT_EQ(game.screenState, Menu);
  showFrame();
  EXPECT_GT(countColour(55, 125, 30, 14, 255, 0, 0), 10) << "PLAY is not highlighted";
}

void startGameThenPauseAndResume() {
  pressButton(ButtonA);
  showFrame();
  ASSERT_EQ(game.screenState, Playing);
  EXPECT_EQ(game.level, 1);
  EXPECT_EQ(game.lives, 3);
  showFrame();  // Start seen released: the next press pauses
  holdButtons({ButtonStart});
  showFrame();
  ASSERT_EQ(game.screenState, Paused);
  showFrame();
  EXPECT_EQ(game.screenState, Paused) << "a Start held since pausing resumed the game";
  EXPECT_GT(countColour(140, 105, 40, 16, 255, 0, 0), 15) << "the pause screen shows no PAUSE";
  holdButtons({});
  showFrame();
  holdButtons({ButtonStart});
  showFrame();
  ASSERT_EQ(game.screenState, Playing);
  holdButtons({});
}

void gameOverIntoTheTable() {
  playUntilGameOver();
  ASSERT_EQ(game.screenState, Menu) << "the game did not end";
  EXPECT_EQ(game.lives, 0);
  ASSERT_GE(game.newEntryRank, 0) << "score " << game.score << " made no entry";
  EXPECT_EQ(game.highScores[game.newEntryRank], game.score);
  showFrame();
  const int rowY = 50 + 15 * game.newEntryRank;
  EXPECT_GT(countColour(160, rowY, 60, 10, 255, 255, 0), 10) << "the new entry is not yellow";
}

void chooseExit() {
  pressButton(ButtonDown);
  pressButton(ButtonA);
  showFrame();
  EXPECT_EQ(game.quitRequested, 1);
  EXPECT_EQ(game.screenState, Menu);
}

// The whole run; returns the exit status the program would end with.
int playOneRun() {
  beginButtonScript();
  char name[] = "talusfall";
  char* argv[] = {name, nullptr};
  if (!startUp(1, argv)) {
    ADD_FAILURE() << "start-up failed";
    return 1;
  }
  std::srand(kSeed);
  introAndMenu();
  startGameThenPauseAndResume();
  gameOverIntoTheTable();
  chooseExit();
  if (testing::Test::HasFailure()) {
    return 1;
  }
  return shutDown();
}

TEST(EndToEnd, FromTheIntroThroughAGameToExit) {
  const std::string record = testing::TempDir() + "talusfall-e2e-launcher";
  std::remove(record.c_str());
  setenv("TALUSFALL_LAUNCHER_RECORD", record.c_str(), 1);
#ifdef TALUSFALL_LAUNCHER_DIR
  mkdir(TALUSFALL_LAUNCHER_DIR, 0755);
#endif
  const ChildResult child = runInChild(playOneRun);
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_EQ(child.output, "") << "a normal run prints nothing";
  // The console hands over to its launcher; the desktop just ends.
  const bool launcherRan = std::ifstream(record).good();
  EXPECT_EQ(launcherRan, std::string(TALUSFALL_PLATFORM_NAME) == "gp2x");
  std::remove(record.c_str());
}

}  // namespace
