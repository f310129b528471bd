// Start-up and shutdown of the whole program.

#include "shell/lifecycle.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/game_state.h"
#include "support/child_process.h"
#include "support/game_fixture.h"

namespace {

int runGame() {
  char name[] = "talusfall";
  char* argv[] = {name, nullptr};
  return runTalusfall(1, argv);
}

TEST(StartUp, ADisplayThatCannotOpenEndsTheProgramQuietlyWithStatusZero) {
  const ChildResult child = runInChild([] {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    return 100 + runGame();
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 100);
  EXPECT_EQ(child.output, "");
}

TEST(StartUp, FillsTheHighScoreTableWithItsDefaultsFirst) {
  const ChildResult child = runInChild([] {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    runGame();
    const std::vector<int32_t> defaults = {1000, 800, 600, 400, 200};
    return game.highScores == defaults ? 0 : 1;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
}

class Shutdown : public GameTest {};

TEST_F(Shutdown, BlankingLeavesTheWholeDisplayBlack) {
  SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, 200, 100, 50));
  blankDisplay();
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 7) {
      ASSERT_TRUE(isColour(game.screen, x, y, 0, 0, 0)) << x << "," << y;
    }
  }
}

}  // namespace
