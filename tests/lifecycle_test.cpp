// Start-up and shutdown of the whole program.

#include "shell/lifecycle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "shell/game_state.h"
#include "support/child_process.h"
#include "support/game_fixture.h"
#include "support/whole_game.h"

namespace {

// Made a std::string so that == compares the characters; two plain literals would compare as
// addresses.
const bool kOnTheConsole = std::string(TALUSFALL_PLATFORM_NAME) == "gp2x";

// The desktop says why and ends with status 1; the console ends quietly with 0.
TEST(StartUp, ADisplayThatCannotOpenEndsTheProgramWithoutTheLauncher) {
  const ChildResult child = runInChild([] {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    // The 100 marks a status that runWholeGame returned: 101 is its 1 and 100 its 0, while a child
    // that ended earlier by itself would lack the offset.
    return 100 + runWholeGame();
  });
  ASSERT_TRUE(child.exited);
  if (kOnTheConsole) {
    EXPECT_EQ(child.status, 100);
    EXPECT_EQ(child.output, "");
  } else {
    EXPECT_EQ(child.status, 101);
    EXPECT_TRUE(isOneLineStartingWith(child.output, "talusfall: cannot open a window: "))
        << child.output;
  }
}

// startUp fills the table before it tries the display, so a run that fails there still leaves the
// five scores behind. They are compared inside the child, whose game record the test cannot see;
// only the 0 or 1 comes back.
TEST(StartUp, FillsTheHighScoreTableWithItsDefaultsFirst) {
  const ChildResult child = runInChild([] {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    runWholeGame();
    const std::vector<int32_t> defaults = {1000, 800, 600, 400, 200};
    return game.highScores == defaults ? 0 : 1;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
}

class Shutdown : public GameTest {};

TEST_F(Shutdown, BlankingLeavesTheWholeDisplayBlack) {
  // Starts from a colour other than black, so that an untouched display would fail.
  SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, 200, 100, 50));
  blankDisplay();
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 7) {
      ASSERT_TRUE(isColour(game.screen, x, y, 0, 0, 0)) << x << "," << y;
    }
  }
}

}  // namespace
