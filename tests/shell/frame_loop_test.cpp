#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

struct PacingCase {
  uint32_t frameStart;
  uint32_t now;
  uint32_t expectedSleep;
};

TEST(FramePacing, SleepsOutTheRestOfSixteenMilliseconds) {
  const PacingCase cases[] = {
      {1000, 1000, 16},            // nothing done yet
      {1000, 1010, 6},             // 10 ms of work
      {1000, 1015, 1},
      {1000, 1016, 1},             // exactly one period still yields 1 ms
      {1000, 1017, 0},             // late frames are not made up
      {1000, 1500, 0},
      {0xFFFFFFFAu, 4, 6},         // the tick counter wrapped: 10 ms
      {0xFFFFFFF0u, 0, 1},         // wrapped, exactly one period
      {0xFFFFFFFFu, 100, 0},       // wrapped and late
  };
  for (const PacingCase& c : cases) {
    EXPECT_EQ(frameSleepMs(c.frameStart, c.now), c.expectedSleep)
        << "frame start " << c.frameStart << ", now " << c.now;
  }
}

class FrameDispatch : public GameTest {};

TEST_F(FrameDispatch, ClearsTheDisplayBeforeTheHandler) {
  SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, 255, 255, 255));
  game.screenState = static_cast<ScreenState>(7);  // no handler for this value
  runFrame();
  EXPECT_TRUE(isColour(game.screen, 0, 0, 0, 0, 0));
  EXPECT_TRUE(isColour(game.screen, 319, 239, 0, 0, 0));
}

}  // namespace
