// Recording a run of the game and playing it back: the playback is the same
// run, frame by frame; a recording ended by a signal is still whole; a file
// that cannot be read says so in one line.

#include "replay/replay_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <utility>

#include "platform/buttons.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "replay/state_digest.h"
#include "support/checked_run.h"
#include "support/child_process.h"
#include "support/random_player.h"
#include "support/whole_game.h"

namespace {

// With this seed the random player plays several games with pauses, loses
// some, abandons some and chooses EXIT: thousands of frames.
constexpr unsigned kSeed = 13;
constexpr int kMostFrames = 200000;

std::string scratchPath(const std::string& name) {
  return testing::TempDir() + "talusfall-" + std::to_string(getpid()) + "-" + name;
}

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

// Reads back the replay a test recorded into path, and removes the file.
void readRecordedReplay(const std::string& path, Replay* replay) {
  std::string reason;
  const bool read = readReplayFile(path.c_str(), replay, &reason);
  std::remove(path.c_str());
  ASSERT_TRUE(read) << reason;
}

// In a child: the game opened and a recording into path started, from the
// start of a run. 0 then, else the status the child ends with.
int startRecordingRun(const std::string& path) {
  if (!openGameForRuns()) {
    return 10;
  }
  resetGameToStart(kSeed);
  std::string reason;
  if (!openRecordingFile(path.c_str(), &reason)) {
    std::puts(reason.c_str());
    return 11;
  }
  startRecording(kSeed);
  return 0;
}

// Signal tests fork before anything opens SDL in this process.
class RecordingEndedBySignal : public testing::TestWithParam<int> {};

TEST_P(RecordingEndedBySignal, LeavesAWholeReplay) {
  const std::string path = scratchPath("signal.replay");
  const int signalNumber = GetParam();
  const ChildResult child = runInChild([&path, signalNumber] {
    if (const int failed = startRecordingRun(path)) {
      return failed;
    }
    armGameDeadline();  // should the signal not end the loop
    std::thread sender([signalNumber] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      kill(getpid(), signalNumber);
    });
    runFrameLoop();  // on the intro, where nothing is pressed, until the signal
    sender.join();
    return finishRecording(nullptr) ? 0 : 12;
  });
  ASSERT_TRUE(child.exited) << child.output;
  ASSERT_EQ(child.status, 0) << child.output;
  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.seed, kSeed);
  EXPECT_GT(replay.frameCount, 0u);  // frames went by before the signal
  EXPECT_NE(replay.finalDigest, 0u);
}

INSTANTIATE_TEST_SUITE_P(TermIntHup, RecordingEndedBySignal,
                         testing::Values(SIGTERM, SIGINT, SIGHUP));

TEST(RecordingEndedByClosingTheWindow, LeavesAWholeReplay) {
  const std::string path = scratchPath("closed.replay");
  constexpr int kFramesBeforeClosing = 30;
  const ChildResult child = runInChild([&path] {
    armGameDeadline();  // should closing the window not end the loop
    if (const int failed = startRecordingRun(path)) {
      return failed;
    }
    for (int frame = 0; frame < kFramesBeforeClosing; ++frame) {
      runFrame();
      endButtonFrame();
    }
    SDL_Event closing;
    SDL_memset(&closing, 0, sizeof closing);
    closing.type = SDL_QUIT;
    SDL_PushEvent(&closing);
    runFrameLoop();  // the next frame sees the window closed, and is the last
    return finishRecording(nullptr) ? 0 : 12;
  });
  ASSERT_TRUE(child.exited) << child.output;
  ASSERT_EQ(child.status, 0) << child.output;
  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.frameCount, static_cast<uint32_t>(kFramesBeforeClosing) + 1);
  EXPECT_NE(replay.finalDigest, 0u);
}

TEST(RecordingEndedByACrash, KeepsEveryFrameBeforeItAndTheFrameItCutShort) {
  const std::string path = scratchPath("crash.replay");
  constexpr int kFramesBeforeTheCrash = 100;
  const ChildResult child = runInChild([&path] {
    if (const int failed = startRecordingRun(path)) {
      return failed;
    }
    pressButton(ButtonA);
    for (int frame = 0; frame < kFramesBeforeTheCrash; ++frame) {
      runFrame();
      endButtonFrame();
    }
    // The next frame crashes once the game has read a held button and a press.
    holdButtons({ButtonRight});
    pressButton(ButtonB);
    int pressed = 0;
    buttonHeld(ButtonRight);
    nextButtonPress(&pressed);
    std::abort();
  });
  EXPECT_FALSE(child.exited) << child.output;
  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.frameCount, static_cast<uint32_t>(kFramesBeforeTheCrash) + 1);
  EXPECT_EQ(replay.finalDigest, 0u);  // unknown, so a replay of it is not checked against it
  ASSERT_GE(replay.runs.size(), 2u);
  EXPECT_EQ(replay.runs.front().presses, std::vector<uint8_t>{ButtonA});
  const ReplayRun& cutShort = replay.runs.back();
  EXPECT_EQ(cutShort.frames, 1u);
  EXPECT_EQ(cutShort.held, 1u << ButtonRight);
  EXPECT_EQ(cutShort.presses, std::vector<uint8_t>{ButtonB});
}

class ReplaySession : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(openGameForRuns()) << SDL_GetError(); }
};

TEST_F(ReplaySession, APlaybackIsTheRecordedRunFrameByFrame) {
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

TEST_F(ReplaySession, APlaybackIgnoresTheDevice) {
  Replay replay;
  replay.seed = 1;
  replay.runs.push_back(ReplayRun{30, 0, {}});
  replay.frameCount = 30;
  FrameTrail run;
  resetGameToStart(0);
  startPlayback(replay);
  SDL_Event key = {};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;  // the A button on the desktop
  for (int frame = 0; frame < 10; ++frame) {
    SDL_PushEvent(&key);
    showFrame(run);
  }
  EXPECT_EQ(game.screenState, Intro);
  EXPECT_EQ(game.quitRequested, 0);
  SDL_Event quit = {};
  quit.type = SDL_QUIT;  // closing the window (or a signal) ends a playback
  SDL_PushEvent(&quit);
  showFrame(run);
  stopPlayback();
  EXPECT_EQ(game.quitRequested, 1);
  EXPECT_EQ(framesPlayed(), 11u);
  discardPendingEvents();
}

TEST_F(ReplaySession, AFileThatCannotBeReadSaysSoInOneLine) {
  const std::string missing = scratchPath("missing.replay");
  const std::string folder = scratchPath("folder.replay");
  const std::string huge = scratchPath("huge.replay");
  std::filesystem::create_directory(folder);
  std::ofstream(huge).close();
  std::filesystem::resize_file(huge, kMostReplayBytes + 1);  // sparse: no disk used
  const std::pair<std::string, std::string> cases[] = {
      {missing, "talusfall: cannot read the replay " + missing + ": No such file or directory"},
      {folder, "talusfall: cannot read the replay " + folder + ": not a regular file"},
      {huge, "talusfall: replay " + huge + " is too large to be a replay"},
  };
  for (const auto& [path, message] : cases) {
    Replay replay;
    std::string reason;
    EXPECT_FALSE(readReplayFile(path.c_str(), &replay, &reason));
    EXPECT_EQ(reason, message);
  }
  std::filesystem::remove(folder);
  std::filesystem::remove(huge);
}

}  // namespace
