// Many seeded random runs of the whole game, from the intro through games,
// pauses, abandons and game overs to EXIT, through the real frame dispatch,
// with every invariant checked after every frame and memory watched across
// runs. TALUSFALL_SOAK_FRAMES sets the length (make soak: a million frames).
// Whatever breaks is written out as a replay.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/buttons.h"
#include "replay/player.h"
#include "replay/replay_file.h"
#include "replay/state_digest.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/heap_usage.h"
#include "support/random_player.h"
#include "support/scratch_files.h"

namespace {

constexpr long kShortSoakFrames = 30000;  // a few seconds, for every make test
// A run the random player has not ended by then is cut short (it would be a
// finding of its own only if the game could not be left, which pause and
// Select always allow).
constexpr int kMostFramesPerRun = 200000;
// What the allocator may hold more after a run than after the first: the
// lists' high-water marks. A leak of a few bytes a frame outgrows it at once.
constexpr size_t kHeapSlackBytes = 256 * 1024;

long soakFrames() {
  const char* setting = std::getenv("TALUSFALL_SOAK_FRAMES");
  return setting != nullptr ? std::atol(setting) : kShortSoakFrames;
}

// What the runs went through, to show that the soak saw every screen.
struct Coverage {
  long frames = 0;
  int runs = 0;
  int games = 0;
  int pauses = 0;
  int abandons = 0;
  int gameOvers = 0;
  int exits = 0;
  int32_t highestLevel = 0;
};

void countTransition(ScreenState before, Coverage& seen) {
  const ScreenState after = game.screenState;
  if (before == Menu && after == Playing) {
    ++seen.games;
  } else if (before == Playing && after == Paused) {
    ++seen.pauses;
  } else if (before == Paused && after == Menu) {
    ++seen.abandons;
  } else if (before == Playing && after == Menu) {
    ++seen.gameOvers;
  }
  if (game.quitRequested) {
    ++seen.exits;
  }
  seen.highestLevel = std::max(seen.highestLevel, game.level);
}

// One run from the intro to EXIT; false when an invariant broke.
bool soakOneRun(unsigned seed, Coverage& seen) {
  beginCheckedRun(seed);
  RandomPlayer player(seed);
  for (int frame = 0; frame < kMostFramesPerRun && !game.quitRequested; ++frame) {
    const ScreenState before = game.screenState;
    const std::string fault = playCheckedFrame(nextFrame(player));
    ++seen.frames;
    countTransition(before, seen);
    if (!fault.empty()) {
      const std::string path = writeFinding("soak-seed-" + std::to_string(seed));
      ADD_FAILURE() << fault << " in frame " << frame + 1 << " of seed " << seed
                    << "; replay written to " << path;
      return false;
    }
  }
  endCheckedRun();
  ++seen.runs;
  return true;
}

TEST(Soak, EveryFrameOfManyRandomRunsKeepsTheInvariantsAndMemoryStaysFlat) {
  ASSERT_TRUE(openGameForRuns()) << SDL_GetError();
  const long frames = soakFrames();
  Coverage seen;
  size_t heapAfterFirstRun = 0;
  for (unsigned seed = 1; seen.frames < frames; ++seed) {
    ASSERT_TRUE(soakOneRun(seed, seen));
    const size_t heap = heapBytesInUse();
    if (seed == 1) {
      heapAfterFirstRun = heap;
    }
    ASSERT_LE(heap, heapAfterFirstRun + kHeapSlackBytes)
        << "memory grew from " << heapAfterFirstRun << " to " << heap << " bytes by seed " << seed;
  }
  std::printf(
      "soaked %ld frames: %d runs, %d games, %d pauses, %d abandons, %d game overs, "
      "%d exits, up to level %d\n",
      seen.frames, seen.runs, seen.games, seen.pauses, seen.abandons, seen.gameOvers, seen.exits,
      seen.highestLevel);
  EXPECT_GT(seen.games, 0);
  EXPECT_GT(seen.pauses, 0);
  EXPECT_GT(seen.abandons, 0);
  EXPECT_GT(seen.gameOvers, 0);
  EXPECT_GT(seen.exits, 0);
}

// A finding is written in the middle of a game, at the frame that broke: its
// replay plays to that frame and ends there, in the state it was sealed with,
// so that it can be kept as it is and watched on the command line.
TEST(Soak, AFindingWrittenInTheMiddleOfAGameReplaysToTheStateItWasWrittenIn) {
  ASSERT_TRUE(openGameForRuns()) << SDL_GetError();
  constexpr unsigned kSeed = 5;
  constexpr int kFramesBeforeTheFinding = 1500;
  setenv("TALUSFALL_FINDINGS_DIR", scratchFolder("findings").c_str(), 1);
  beginCheckedRun(kSeed);
  RandomPlayer player(kSeed);
  for (int frame = 0; frame < kFramesBeforeTheFinding; ++frame) {
    ASSERT_EQ(playCheckedFrame(nextFrame(player)), "");
  }
  ASSERT_FALSE(game.quitRequested) << "the random player left the game before the finding";
  const std::string path = writeFinding("mid-game");
  Replay replay;
  std::string reason;
  ASSERT_TRUE(readReplayFile(path.c_str(), &replay, &reason)) << reason;
  resetGameToStart(0);
  startPlayback(replay);
  while (!game.quitRequested) {
    runFrame();
    endButtonFrame();
  }
  EXPECT_TRUE(playbackComplete());
  stopPlayback();
  EXPECT_EQ(framesPlayed(), static_cast<uint32_t>(kFramesBeforeTheFinding));
  EXPECT_EQ(gameStateDigest(), replay.finalDigest);
}

}  // namespace
