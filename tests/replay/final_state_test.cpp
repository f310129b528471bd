// The line a run ends with names the screen it ended on, whichever it is.

#include "replay/final_state.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "shell/game_state.h"
#include "support/checked_run.h"

namespace {

// A replay may end on any screen, the pause's too.
TEST(FinalState, TheFinalLineNamesEveryScreen) {
  const std::pair<ScreenState, std::string> screens[] = {
      {Intro, "Intro"}, {Menu, "Menu"}, {Playing, "Playing"}, {Paused, "Paused"}};
  for (const auto& [screen, name] : screens) {
    resetGameToStart(0);
    game.screenState = screen;
    EXPECT_EQ(finalStateLine(7), "frames=7 screen=" + name +
                                     " level=1 lives=3 score=0 high-scores=1000,800,600,400,200");
  }
}

}  // namespace
