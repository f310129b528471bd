// Every finding of the soak and the fuzzer is kept under tests/whole_game/replays/ as
// NAME.replay beside NAME.state, the final state it must reach: each plays back
// through the real frames with every invariant checked after every frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "replay/replay_session.h"
#include "support/checked_run.h"
#include "support/game_invariants.h"

namespace {

const std::filesystem::path kKeptDir =
    std::filesystem::path(TALUSFALL_SOURCE_DIR) / "tests/whole_game/replays";

std::vector<std::string> keptReplays() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kKeptDir)) {
    if (entry.path().extension() == ".replay") {
      names.push_back(entry.path().stem().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string stateItMustReach(const std::string& name) {
  std::ifstream file(kKeptDir / (name + ".state"));
  std::string line;
  std::getline(file, line);
  return line;
}

class KeptReplay : public testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(openGameForRuns()) << SDL_GetError(); }
};

TEST_P(KeptReplay, PlaysBackKeepingEveryInvariantToTheStateItMustReach) {
  const std::string name = GetParam();
  const std::string expected = stateItMustReach(name);
  ASSERT_FALSE(expected.empty()) << name << ".state is missing";
  Replay replay;
  std::string reason;
  ASSERT_TRUE(readReplayFile((kKeptDir / (name + ".replay")).c_str(), &replay, &reason)) << reason;
  resetGameToStart(0);
  startPlayback(replay);
  while (!game.quitRequested) {
    runFrame();
    endButtonFrame();
    const std::string fault = gameInvariantFault();
    ASSERT_EQ(fault, "") << "in frame " << framesPlayed();
  }
  stopPlayback();
  EXPECT_EQ(finalStateLine(framesPlayed()), expected);
}

INSTANTIATE_TEST_SUITE_P(Findings, KeptReplay, testing::ValuesIn(keptReplays()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
