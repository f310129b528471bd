// The recording kept in memory (the page's): the replay taken between any two
// frames is whole, goes on being recorded after it is taken, and plays back to
// the very state it was sealed with, at the title, in play, on the pause
// screen and at EXIT alike.

#include "replay/memory_recording.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/buttons.h"
#include "replay/final_state.h"
#include "replay/player.h"
#include "replay/state_digest.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/random_player.h"

namespace {

// With this seed the random player plays several games with pauses before it
// chooses EXIT.
constexpr unsigned kSeed = 13;
constexpr int kMostFrames = 200000;

// A replay taken after the first frame each screen shows, and the state the
// game was in then.
struct Taken {
  std::vector<uint8_t> bytes;
  uint32_t frame = 0;
  std::string state;
};
std::map<ScreenState, Taken> taken;
uint32_t framesRecorded = 0;

void takeOnEachNewScreen() {
  ++framesRecorded;
  if (taken.count(game.screenState) == 0) {
    taken[game.screenState] = {memoryReplaySoFar(), framesRecorded, finalStateLine(framesRecorded)};
  }
}

class MemoryRecording : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(openGameForRuns()) << SDL_GetError(); }
};

// Plays the replay from a fresh start; the final line, or what went wrong.
std::string playedTo(const std::vector<uint8_t>& bytes) {
  Replay replay;
  std::string reason;
  if (!decodeReplay(bytes, &replay, &reason)) {
    return "not whole: " + reason;
  }
  resetGameToStart(0);  // the replay brings its own seed
  startPlayback(replay);
  while (!game.quitRequested) {
    runFrame();
    endButtonFrame();
  }
  const bool complete = playbackComplete();
  stopPlayback();
  if (!complete) {
    return "stopped early";
  }
  if (gameStateDigest() != replay.finalDigest) {
    return "another state than it was sealed with: " + finalStateLine(framesPlayed());
  }
  return finalStateLine(framesPlayed());
}

TEST_F(MemoryRecording, AReplayTakenBetweenAnyTwoFramesPlaysToTheStateItWasTakenIn) {
  taken.clear();
  framesRecorded = 0;
  resetGameToStart(kSeed);
  startMemoryRecording(kSeed, takeOnEachNewScreen);
  RandomPlayer player(kSeed);
  int frames = 0;
  while (!game.quitRequested && frames < kMostFrames) {
    applyButtonFrame(nextFrame(player));
    runFrame();
    endButtonFrame();
    ++frames;
  }
  const std::vector<uint8_t> whole = memoryReplaySoFar();
  const std::string end = finalStateLine(static_cast<uint32_t>(frames));
  stopMemoryRecording();
  EXPECT_TRUE(memoryReplaySoFar().empty()) << "nothing is recorded once stopped";
  ASSERT_TRUE(game.quitRequested) << "the run reaches EXIT";
  ASSERT_EQ(taken.size(), 4u) << "the run shows every screen";
  for (const auto& [screen, replay] : taken) {
    EXPECT_EQ(playedTo(replay.bytes), replay.state) << "taken in frame " << replay.frame;
  }
  EXPECT_EQ(playedTo(whole), end) << "the recording went on after each replay was taken";
}

}  // namespace
