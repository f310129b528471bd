#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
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

// The frame loop's clock in the test's hand: this test's link wraps
// SDL_GetTicks and SDL_Delay. While held, time on the game's thread stands
// still but for the sleeps and what showing each frame is made to take, so
// the pacing is seen frame by frame without waiting on a real clock; every
// other thread (a mixer's, say) keeps SDL's own.
struct HandClock {
  std::atomic<bool> held{false};
  std::thread::id owner;
  uint32_t now = 0;
  uint32_t slept = 0;  // since the last frame was shown
};
HandClock handClock;

bool handClockRules() { return handClock.held && std::this_thread::get_id() == handClock.owner; }

}  // namespace

extern "C" Uint32 __real_SDL_GetTicks();
extern "C" void __real_SDL_Delay(Uint32 ms);

extern "C" Uint32 __wrap_SDL_GetTicks() {
  return handClockRules() ? handClock.now : __real_SDL_GetTicks();
}

extern "C" void __wrap_SDL_Delay(Uint32 ms) {
  if (!handClockRules()) {
    __real_SDL_Delay(ms);
    return;
  }
  handClock.now += ms;
  handClock.slept += ms;
}

namespace {

// Each frame is shown taking showingMs, which counts against the next frame;
// that frame then sleeps nextSleepMs.
struct ShowingCase {
  uint32_t showingMs;
  uint32_t nextSleepMs;
};
constexpr ShowingCase kShowingCases[] = {
    {0, 16},  // a frame that takes no time sleeps a whole period
    {10, 6},  // the rest of it
    {16, 1},  // exactly one period still yields
    {17, 0},  // late: no sleep
    {40, 0},  // and lost time is never made up:
    {3, 13},  // the frame after a late one has its whole period again
    {15, 1},
};
constexpr uint32_t kFirstFrameSleepMs = 16;  // nothing came before the first
constexpr size_t kPacedFrames = std::size(kShowingCases) + 1;

std::vector<uint32_t> sleepsSeen;

void showTakingItsTime(const ButtonFrame&) {
  sleepsSeen.push_back(handClock.slept);
  handClock.slept = 0;
  if (sleepsSeen.size() == kPacedFrames) {
    game.quitRequested = 1;
  } else {
    handClock.now += kShowingCases[sleepsSeen.size() - 1].showingMs;
  }
}

TEST_F(FrameDispatch, EveryFrameIsSleptOutToOnePeriodFromTheLastOnesShowing) {
  std::vector<uint32_t> expected = {kFirstFrameSleepMs};
  for (const ShowingCase& c : kShowingCases) {
    expected.push_back(c.nextSleepMs);
  }
  sleepsSeen.clear();
  handClock.now = 0xFFFFFFE0u;  // the tick counter wraps along the way
  handClock.slept = 0;
  handClock.owner = std::this_thread::get_id();
  handClock.held = true;
  watchButtonFrames(showTakingItsTime);
  runFrameLoop();
  watchButtonFrames(nullptr);
  handClock.held = false;
  EXPECT_EQ(sleepsSeen, expected);
}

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
