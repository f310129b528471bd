// Every finding of the soak and the fuzzer is kept under tests/whole_game/replays/ as
// NAME.replay beside NAME.state, the final state it must reach: each plays back
// through the real frames with every invariant checked after every frame, and
// ends in the state its recording sealed. (The desktop's command line plays
// them too, in tests/replay/replay_command_test.cpp.)

#include "support/kept_replays.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/buttons.h"
#include "replay/final_state.h"
#include "replay/player.h"
#include "replay/replay_file.h"
#include "replay/state_digest.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/game_invariants.h"

namespace {

class KeptReplay : public testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(openGameForRuns()) << SDL_GetError(); }
};

TEST_P(KeptReplay, PlaysBackKeepingEveryInvariantToTheStateItWasSealedWith) {
  const std::string name = GetParam();
  const std::string expected = keptReplayFinalLine(name);
  ASSERT_FALSE(expected.empty()) << name << ".state is missing";
  Replay replay;
  std::string reason;
  ASSERT_TRUE(readReplayFile(keptReplayPath(name).c_str(), &replay, &reason)) << reason;
  ASSERT_NE(replay.finalDigest, 0u) << "a kept replay is sealed with the state it reaches";
  resetGameToStart(0);
  startPlayback(replay);
  while (!game.quitRequested) {
    runFrame();
    endButtonFrame();
    const std::string fault = gameInvariantFault();
    ASSERT_EQ(fault, "") << "in frame " << framesPlayed();
  }
  EXPECT_TRUE(playbackComplete());
  stopPlayback();
  EXPECT_EQ(finalStateLine(framesPlayed()), expected);
  EXPECT_EQ(gameStateDigest(), replay.finalDigest)
      << "the replay reaches another state than it was sealed with: when a mend changed "
         "where it leads, seal it again (see tests/whole_game/replays/README.md)";
}

INSTANTIATE_TEST_SUITE_P(Findings, KeptReplay, testing::ValuesIn(keptReplayNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return keptReplayTestName(info.param);
                         });

}  // namespace
