// Recording a run of the game: a recording ended by a signal, by closing the
// window or by a crash is still whole, and an older file of its name stays as
// it was until it is.

#include "replay/recorder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/buttons.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/child_process.h"
#include "support/recorded_replay.h"
#include "support/replay_bytes.h"
#include "support/scratch_files.h"
#include "support/sdl_events.h"
#include "support/whole_game.h"

namespace {

constexpr unsigned kSeed = 13;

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

// Runs frames of the intro, where nothing is pressed, until the game ends or
// the count is reached; gives the frames run.
int runIntroFrames(int most) {
  int frames = 0;
  while (!game.quitRequested && frames < most) {
    runFrame();
    endButtonFrame();
    ++frames;
  }
  return frames;
}

// Signal tests fork before anything opens SDL in this process.
class RecordingEndedBySignal : public testing::TestWithParam<int> {};

// Status of a child in which the signal never arrives: qemu's user mode keeps
// the last real-time signals for itself.
constexpr int kSignalNotDeliveredHere = 77;
volatile std::sig_atomic_t probeArrived = 0;

bool signalArrivesHere(int signalNumber) {
  struct sigaction probe = {};
  struct sigaction previous = {};
  probe.sa_handler = [](int) { probeArrived = 1; };
  sigemptyset(&probe.sa_mask);
  probeArrived = 0;
  if (sigaction(signalNumber, &probe, &previous) != 0) {
    return false;
  }
  raise(signalNumber);
  sigaction(signalNumber, &previous, nullptr);
  return probeArrived != 0;
}

// A signal that the process had ignored before the recording began (classic
// SDL 1.2 ignores SIGALRM itself) stays ignored, and the game plays on.
TEST_P(RecordingEndedBySignal, LeavesAWholeReplay) {
  const std::string path = scratchPath("signal.replay");
  const int signalNumber = GetParam();
  constexpr int kMostFrames = 100;
  const ChildResult child = runInChild([&path, signalNumber] {
    if (!signalArrivesHere(signalNumber)) {
      return kSignalNotDeliveredHere;
    }
    if (const int failed = startRecordingRun(path)) {
      return failed;
    }
    struct sigaction taken = {};
    sigaction(signalNumber, nullptr, &taken);
    const bool ignored = taken.sa_handler == SIG_IGN;
    raise(signalNumber);  // to this thread, so it has come before the next frame
    const int frames = runIntroFrames(kMostFrames);
    const bool endedAsItShould = frames == (ignored ? kMostFrames : 1);
    return finishRecording(nullptr) && endedAsItShould ? 0 : 12;
  });
  ASSERT_TRUE(child.exited) << child.output;
  if (child.status == kSignalNotDeliveredHere) {
    GTEST_SKIP() << "signal " << signalNumber << " never arrives on this machine";
  }
  ASSERT_EQ(child.status, 0) << child.output;
  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.seed, kSeed);
  EXPECT_GT(replay.frameCount, 0u);
  EXPECT_NE(replay.finalDigest, 0u);
}

// Every signal that ends a process by default, but the crashes.
INSTANTIATE_TEST_SUITE_P(EveryStop, RecordingEndedBySignal,
                         testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM,
                                         SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF, SIGRTMIN,
                                         SIGRTMAX),
                         [](const testing::TestParamInfo<int>& info) {
#if __GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 32)
                           const char* name = sigabbrev_np(info.param);
                           return name != nullptr ? std::string(name)
                                                  : "RT" + std::to_string(info.param);
#else
                           // No sigabbrev_np before glibc 2.32 (the handhelds' Debian 11).
                           return "Signal" + std::to_string(info.param);
#endif
                         });

TEST(RecordingSignals, OneThatComesBeforeTheRecordingBeginsStillLeavesItWhole) {
  const std::string path = scratchPath("early-signal.replay");
  const ChildResult child = runInChild([&path] {
    armGameDeadline();
    std::string reason;
    if (!openRecordingFile(path.c_str(), &reason)) {
      std::puts(reason.c_str());
      return 11;
    }
    raise(SIGHUP);  // during start-up
    if (!openGameForRuns()) {
      return 10;
    }
    resetGameToStart(kSeed);
    startRecording(kSeed);
    const int frames = runIntroFrames(100);
    return finishRecording(nullptr) && frames == 1 ? 0 : 12;
  });
  ASSERT_TRUE(child.exited) << child.output;
  ASSERT_EQ(child.status, 0) << child.output;
  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.frameCount, 1u);
  EXPECT_NE(replay.finalDigest, 0u);
}

TEST(RecordingSignals, OneIgnoredFromTheStartStaysIgnored) {
  const std::string path = scratchPath("nohup.replay");
  constexpr int kFrames = 20;
  const ChildResult child = runInChild([&path] {
    signal(SIGHUP, SIG_IGN);  // as nohup starts the game
    if (const int failed = startRecordingRun(path)) {
      return failed;
    }
    raise(SIGHUP);
    const int frames = runIntroFrames(kFrames);
    const bool stillIgnored = signal(SIGHUP, SIG_IGN) == SIG_IGN;
    return finishRecording(nullptr) && frames == kFrames && stillIgnored ? 0 : 12;
  });
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 0) << child.output;
  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.frameCount, static_cast<uint32_t>(kFrames));
}

// One game of two played at once, each in a child of its own: it tells when
// its recording is open and waits for its turn to play. Forked one after the
// other from this one thread, so that no child inherits a lock held elsewhere.
struct GameAtOnce {
  int frames = 0;
  pid_t pid = -1;
  int opened[2] = {-1, -1};  // the child writes a byte once its file is open
  int go[2] = {-1, -1};      // the test writes a byte for it to play
};

int playWhenTold(const std::string& path, GameAtOnce& game) {
  armGameDeadline();
  if (const int failed = startRecordingRun(path)) {
    return failed;
  }
  char byte = 'x';
  if (write(game.opened[1], &byte, 1) != 1 || read(game.go[0], &byte, 1) != 1) {
    return 13;
  }
  for (int frame = 0; frame < game.frames; ++frame) {
    holdButtons(frame % 3 == 0 ? std::initializer_list<int>{ButtonLeft}
                               : std::initializer_list<int>{ButtonRight, ButtonUp});
    runFrame();
    endButtonFrame();
  }
  return finishRecording(nullptr) ? 0 : 12;
}

// Each end stays open only where it is used, so that a game that ends early
// is seen as an end of file rather than waited for.
void keepOnlyTheGamesEnds(GameAtOnce (&games)[2], size_t mine) {
  for (size_t i = 0; i < 2; ++i) {
    close(games[i].opened[0]);
    close(games[i].go[1]);
    if (i != mine) {
      close(games[i].opened[1]);
      close(games[i].go[0]);
    }
  }
}

void keepOnlyTheTestsEnds(GameAtOnce (&games)[2]) {
  for (GameAtOnce& game : games) {
    close(game.opened[1]);
    close(game.go[0]);
  }
}

int exitStatus(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RecordingFiles, TwoGamesRecordingToOneNameEachWriteTheirOwnAndTheLastToFinishWins) {
  const std::string path = scratchPath("shared.replay");
  std::remove(path.c_str());
  // The longer game finishes first, so that its bytes would outlast the other's.
  GameAtOnce games[2];
  games[0].frames = 300;
  games[1].frames = 20;
  for (GameAtOnce& game : games) {
    ASSERT_EQ(pipe(game.opened), 0);
    ASSERT_EQ(pipe(game.go), 0);
  }
  std::fflush(nullptr);
  for (size_t i = 0; i < 2; ++i) {
    games[i].pid = fork();
    if (games[i].pid == 0) {
      keepOnlyTheGamesEnds(games, i);
      _exit(playWhenTold(path, games[i]));
    }
  }
  keepOnlyTheTestsEnds(games);
  char byte = 'x';
  for (const GameAtOnce& game : games) {
    EXPECT_EQ(read(game.opened[0], &byte, 1), 1) << "a game never opened its recording";
  }
  int statuses[2] = {-1, -1};
  for (int i = 0; i < 2; ++i) {  // both files open: now one game after the other
    EXPECT_EQ(write(games[i].go[1], &byte, 1), 1);
    statuses[i] = exitStatus(games[i].pid);
  }
  for (GameAtOnce& game : games) {
    close(game.opened[0]);
    close(game.go[1]);
  }
  EXPECT_EQ(statuses[0], 0);
  EXPECT_EQ(statuses[1], 0);
  Replay replay;
  ASSERT_NO_FATAL_FAILURE(readRecordedReplay(path, &replay));
  EXPECT_EQ(replay.frameCount, static_cast<uint32_t>(games[1].frames));
  const std::filesystem::path named(path);
  for (const auto& entry : std::filesystem::directory_iterator(named.parent_path())) {
    EXPECT_EQ(entry.path().filename().string().find(named.filename().string()), std::string::npos)
        << entry.path() << " is left behind";
  }
}

TEST(RecordingFiles, ANameGivenRelativelyStaysInItsFolderWhenTheGameChangesFolder) {
  const std::filesystem::path started = scratchPath("started-here");
  const std::filesystem::path dataFolder = scratchPath("data-here");
  for (const auto& folder : {started, dataFolder}) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "game.replay") << "older, in " << folder.string();
  }
  auto contents = [](const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
  };
  for (const bool gameStarts : {false, true}) {
    const ChildResult child = runInChild([&started, &dataFolder, gameStarts] {
      if (chdir(started.c_str()) != 0) {
        return 14;
      }
      std::string reason;
      if (!openRecordingFile("game.replay", &reason)) {
        std::puts(reason.c_str());
        return 11;
      }
      // As start-up does when the game is installed, into its data.
      if (chdir(dataFolder.c_str()) != 0) {
        return 14;
      }
      if (!gameStarts) {
        abandonRecordingFile();
        return 0;
      }
      if (!openGameForRuns()) {
        return 10;
      }
      resetGameToStart(kSeed);
      startRecording(kSeed);
      runIntroFrames(5);
      return finishRecording(nullptr) ? 0 : 12;
    });
    ASSERT_TRUE(child.exited) << child.output;
    ASSERT_EQ(child.status, 0) << child.output;
    EXPECT_EQ(contents(dataFolder / "game.replay"), "older, in " + dataFolder.string())
        << gameStarts;
    if (gameStarts) {
      Replay replay;
      ASSERT_NO_FATAL_FAILURE(readRecordedReplay(started / "game.replay", &replay));
      EXPECT_EQ(replay.frameCount, 5u);
    } else {
      EXPECT_EQ(contents(started / "game.replay"), "older, in " + started.string());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(started),
                            std::filesystem::directory_iterator()),
              gameStarts ? 0 : 1);
  }
  std::filesystem::remove_all(started);
  std::filesystem::remove_all(dataFolder);
}

// The new file went with its folder: nothing is kept anywhere, and the message says so.
TEST(RecordingFiles, AFolderRemovedDuringTheGameIsSaidToHaveTakenTheRecording) {
  const std::string folder = scratchFolder("vanishing");
  const std::string path = folder + "/game.replay";
  const ChildResult child = runInChild([&path, &folder] {
    std::string reason;
    if (!openRecordingFile(path.c_str(), &reason)) {
      std::puts(reason.c_str());
      return 11;
    }
    startRecording(kSeed);
    std::filesystem::remove_all(folder);
    const bool finished = finishRecording(&reason);
    std::puts(reason.c_str());
    return finished ? 0 : 1;
  });
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 1) << child.output;
  EXPECT_EQ(child.output, "talusfall: the replay could not take the name " + path +
                              ": No such file or directory; its folder was removed during the "
                              "game, and the recording with it\n");
}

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
    pushQuit();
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
  const std::vector<ReplayRun> runs = runsOf(replay);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs.front().presses, std::vector<uint8_t>{ButtonA});
  const ReplayRun& cutShort = runs.back();
  EXPECT_EQ(cutShort.frames, 1u);
  EXPECT_EQ(cutShort.held, 1u << ButtonRight);
  EXPECT_EQ(cutShort.presses, std::vector<uint8_t>{ButtonB});
}

}  // namespace
