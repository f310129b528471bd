// Playing a replay back: the playback is the recorded run, frame by frame; it
// reads the replay where it is, and ignores the device.

#include "replay/player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <utility>

#include "platform/buttons.h"
#include "replay/final_state.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/state_digest.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/heap_usage.h"
#include "support/random_player.h"
#include "support/recorded_replay.h"
#include "support/replay_bytes.h"
#include "support/scratch_files.h"
#include "support/sdl_events.h"
#include "support/whole_game.h"

namespace {

// With this seed the random player plays several games with pauses, loses
// some, abandons some and chooses EXIT: thousands of frames.
constexpr unsigned kSeed = 13;
constexpr int kMostFrames = 200000;

struct FrameTrail {
  std::vector<uint64_t> digests;                          // after every frame
  std::set<std::pair<ScreenState, ScreenState>> changes;  // of screen, from and to
  std::string finalState;
};

void showFrame(FrameTrail& run) {
  const ScreenState before = game.screenState;
  runFrame();  // the flip would only show it
  endButtonFrame();
  run.digests.push_back(gameStateDigest());
  run.changes.insert({before, game.screenState});
}

FrameTrail recordRandomRun(const std::string& path) {
  FrameTrail run;
  resetGameToStart(kSeed);
  std::string reason;
  EXPECT_TRUE(openRecordingFile(path.c_str(), &reason)) << reason;
  startRecording(kSeed);
  RandomPlayer player(kSeed);
  while (!game.quitRequested && run.digests.size() < kMostFrames) {
    applyButtonFrame(nextFrame(player));
    showFrame(run);
  }
  EXPECT_TRUE(finishRecording(&reason)) << reason;
  run.finalState = finalStateLine(static_cast<uint32_t>(run.digests.size()));
  return run;
}

FrameTrail playBack(const Replay& replay) {
  FrameTrail run;
  resetGameToStart(0);  // the replay brings its own seed
  startPlayback(replay);
  while (!game.quitRequested && run.digests.size() < kMostFrames) {
    showFrame(run);
  }
  EXPECT_TRUE(playbackComplete());
  stopPlayback();
  run.finalState = finalStateLine(framesPlayed());
  return run;
}

class Player : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(openGameForRuns()) << SDL_GetError(); }
};

TEST_F(Player, APlaybackIsTheRecordedRunFrameByFrame) {
  const std::string path = scratchPath("random-run.replay");
  const FrameTrail recorded = recordRandomRun(path);
  ASSERT_EQ(game.quitRequested, 1) << "the random player never chose EXIT";
  EXPECT_GT(recorded.digests.size(), 10000u);
  for (const auto& change :
       {std::pair{Menu, Playing}, std::pair{Playing, Paused}, std::pair{Paused, Playing},
        std::pair{Paused, Menu}, std::pair{Playing, Menu}}) {
    EXPECT_EQ(recorded.changes.count(change), 1u) << change.first << " to " << change.second;
  }
  EXPECT_NE(recorded.finalState.find("screen=Menu"), std::string::npos) << recorded.finalState;

  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.seed, kSeed);
  EXPECT_EQ(replay.frameCount, recorded.digests.size());
  EXPECT_EQ(replay.finalDigest, recorded.digests.back());

  const FrameTrail played = playBack(replay);
  ASSERT_EQ(played.digests.size(), recorded.digests.size());
  for (size_t frame = 0; frame < recorded.digests.size(); ++frame) {
    ASSERT_EQ(played.digests[frame], recorded.digests[frame]) << "frame " << frame + 1;
  }
  EXPECT_EQ(played.finalState, recorded.finalState);
}

Replay decoded(const std::vector<uint8_t>& bytes) {
  Replay replay;
  std::string reason;
  EXPECT_TRUE(decodeReplay(bytes, &replay, &reason)) << reason;
  return replay;
}

// A replay of the most bytes holds millions of runs: the playback reads the
// one that was read, and makes no second copy of it.
TEST_F(Player, APlaybackMakesNoCopyOfItsReplay) {
  constexpr uint32_t kRuns = 100000;
  std::vector<ReplayFrame> frames;
  for (uint32_t i = 0; i < kRuns; ++i) {
    frames.push_back({i % 2 == 0 ? 0u : 1u << ButtonLeft, {}});  // every frame a run
  }
  const Replay replay = decoded(encodeReplay(1, frames, 0));
  resetGameToStart(0);
  const long growth = heapGrowthOf([&replay] { startPlayback(replay); });
  stopPlayback();
  EXPECT_LT(growth, static_cast<long>(replay.bytes.size() / 10));
}

// The most bytes a replay may have, cut into the most runs a press each can
// make (some 2.8 million of a frame each): read and started, it holds little
// more than its file, where a table of its runs took over 200 MB.
TEST_F(Player, AReplayOfTheMostRunsCostsLittleMoreThanItsBytes) {
  constexpr size_t kMostBytesHeld = 64u * 1024 * 1024;
  constexpr size_t kBytesPerRun = kRunHeadBytes + 1;
  const auto frames = static_cast<uint32_t>(
      (kMostReplayBytes - kReplayHeaderBytes - kEndRecordBytes) / kBytesPerRun);
  const std::string path = scratchPath("most-runs.replay");
  {
    const std::vector<uint8_t> bytes = encodeRepeatedReplay(1, frames, {0, {ButtonA}}, 0);
    ASSERT_GT(bytes.size(), kMostReplayBytes - kBytesPerRun);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  resetGameToStart(0);
  Replay replay;
  std::string reason;
  bool read = false;
  const long growth = heapGrowthOf([&] {
    read = readReplayFile(path.c_str(), &replay, &reason);
    if (read) {
      startPlayback(replay);
    }
  });
  stopPlayback();
  std::remove(path.c_str());
  ASSERT_TRUE(read) << reason;
  EXPECT_EQ(replay.frameCount, frames);
  EXPECT_LE(growth, static_cast<long>(kMostBytesHeld));
}

TEST_F(Player, APlaybackIgnoresTheDevice) {
  const Replay replay = decoded(encodeIdleReplay(1, 30, 0));
  FrameTrail run;
  resetGameToStart(0);
  startPlayback(replay);
  for (int frame = 0; frame < 10; ++frame) {
    pushKey(SDL_KEYDOWN, SDLK_SPACE);  // the A button on the desktop
    showFrame(run);
  }
  EXPECT_EQ(game.screenState, Intro);
  EXPECT_EQ(game.quitRequested, 0);
  pushQuit();  // closing the window (or a signal) ends a playback
  showFrame(run);
  stopPlayback();
  EXPECT_EQ(game.quitRequested, 1);
  EXPECT_EQ(framesPlayed(), 11u);
  discardPendingEvents();
}

}  // namespace
