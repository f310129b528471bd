#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/button_script.h"
#include "platform/button_watch.h"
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
      {1000, 1000, 16},                            // nothing done yet
      {1000, 1010, 6},                             // 10 ms of work
      {1000, 1015, 1},       {1000, 1016, 1},      // exactly one period still yields 1 ms
      {1000, 1017, 0},                             // late frames are not made up
      {1000, 1500, 0},       {0xFFFFFFFAu, 4, 6},  // the tick counter wrapped: 10 ms
      {0xFFFFFFF0u, 0, 1},                         // wrapped, exactly one period
      {0xFFFFFFFFu, 100, 0},                       // wrapped and late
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

// A presentation slower than a frame, as a real window's can be: the time it
// takes counts against the next frame, which then sleeps no more.
constexpr int kSlowPresentationMs = 20;
constexpr size_t kSlowFrames = 30;

using Clock = std::chrono::steady_clock;
std::vector<Clock::time_point> presentationStarts;
std::vector<Clock::time_point> presentationEnds;

// Called as each frame is shown, after the flip.
void presentSlowly(const ButtonFrame&) {
  presentationStarts.push_back(Clock::now());
  SDL_Delay(kSlowPresentationMs);
  presentationEnds.push_back(Clock::now());
  if (presentationEnds.size() == kSlowFrames) {
    game.quitRequested = 1;
  }
}

TEST_F(FrameDispatch, TheTimeAFrameTakesToShowCountsAgainstTheNextFrame) {
  presentationStarts.clear();
  presentationEnds.clear();
  watchButtonFrames(presentSlowly);
  runFrameLoop();
  watchButtonFrames(nullptr);
  ASSERT_EQ(presentationEnds.size(), kSlowFrames);
  // From one frame shown to the next lie the clearing and the intro's two
  // texts, and no sleep: were the clock read after showing, every frame would
  // sleep some 16 ms more. The shortest of many gaps is safe from a busy machine.
  auto shortest = Clock::duration::max();
  for (size_t frame = 1; frame < kSlowFrames; ++frame) {
    shortest = std::min(shortest, presentationStarts[frame] - presentationEnds[frame - 1]);
  }
  EXPECT_LT(shortest, std::chrono::milliseconds(8))
      << std::chrono::duration_cast<std::chrono::microseconds>(shortest).count() << " us";
}

}  // namespace
