// The desktop's --record FILE, --replay FILE and --fast, through the whole
// program: a recorded game replays to the same state and prints it; a file
// that is no complete replay, or cannot be read or written, is one line on
// standard error and status 2, before anything opens; a recording replaces an
// older file only once it is whole; a fast replay cut short says so.

#include "replay/replay_command.h"

#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "replay/replay_file.h"
#include "shell/game_state.h"
#include "shell/lifecycle.h"
#include "support/child_process.h"
#include "support/kept_replays.h"
#include "support/replay_bytes.h"
#include "support/scratch_files.h"
#include "support/whole_game.h"

namespace {

// The statuses docs/replays.md documents: the numbers a script would test.
constexpr int kStatusOfAFileAtFault = 2;
// The final state differs from the one the replay stores: a stored digest of 12345 after 10 idle
// frames gives this, a stored digest of 0 gives status 0.
constexpr int kStatusOfAnotherState = 3;
// A signal stopped the fast replay before its last frame, so its final line tells of a state along
// the way.
constexpr int kStatusOfAFastReplayCutShort = 4;

// The same frame count times over, with no presses in it; frames(5) is five frames with nothing
// held either.
std::vector<ButtonFrame> frames(int count, std::vector<int> held = {}) {
  return std::vector<ButtonFrame>(static_cast<size_t>(count), ButtonFrame{held, {}});
}

// Into a game, a walk, a pause, the game abandoned, and EXIT: some 150 frames.
std::vector<ButtonFrame> shortVisit() {
  // One press of A leaves the intro, the next picks the first entry of the menu, which starts the
  // game.
  std::vector<ButtonFrame> script = {{{}, {ButtonA}}, {{}, {ButtonA}}};
  for (const std::vector<ButtonFrame>& part :
       {frames(40, {ButtonRight}), frames(30, {ButtonLeft, ButtonA}), frames(5, {ButtonStart}),
        frames(5), frames(5, {ButtonSelect}), frames(20)}) {
    // The parts add 40 + 30 + 5 + 5 + 5 + 20 = 105 frames, so the whole script has 109 with the
    // two before and the two after.
    script.insert(script.end(), part.begin(), part.end());
  }
  // Down moves the menu to EXIT and A picks it, so the game quits by itself. Without these two
  // frames the script would run out with the game still in its menu.
  script.push_back({{}, {ButtonDown}});
  script.push_back({{}, {ButtonA}});
  return script;
}

// The digest stands for the final state the replay claims to reach: 0 means unknown and is not
// compared, another value must match what the game reaches.
std::vector<uint8_t> encodeIdleFrames(int count, uint64_t digest) {
  return encodeIdleReplay(1, static_cast<uint32_t>(count), digest);
}

TEST(ReplayCommand, ARecordedGameReplaysFastToTheSameStateAndPrintsIt) {
  const std::string path = scratchPath("visit.replay");
  // The button script goes only to the recording. The replay below gets none, so what it plays can
  // come only from the file.
  const ChildResult recording = runProgramInChild({"talusfall", "--record", path}, shortVisit());
  ASSERT_TRUE(recording.exited) << recording.output;
  ASSERT_EQ(recording.status, 0) << recording.output;
  EXPECT_EQ(recording.output, "");

  const ChildResult replay = runProgramInChild({"talusfall", "--replay", path, "--fast"});
  // Removed before the assertions, since a failing ASSERT returns from the test at once and would
  // leave the file behind.
  std::remove(path.c_str());
  ASSERT_TRUE(replay.exited) << replay.output;
  EXPECT_EQ(replay.status, 0) << replay.output;
  // Each frame of the script is one frame of the replay, so the count is taken from the script and
  // follows it when it changes.
  const std::string frameCount = std::to_string(shortVisit().size());
  EXPECT_EQ(replay.output, "frames=" + frameCount +
                               " screen=Menu level=1 lives=3 score=0 "
                               "high-scores=1000,800,600,400,200\n");
}

TEST(ReplayCommand, AReplayThatEndsElsewhereThanRecordedSaysSo) {
  const std::string path = scratchPath("elsewhere.replay");
  // No real run gave 12345; it only has to be neither 0 nor the digest of the state after ten idle
  // frames.
  writeFile(path, encodeIdleFrames(10, 12345));
  const ChildResult child = runProgramInChild({"talusfall", "--replay", path, "--fast"});
  std::remove(path.c_str());
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, kStatusOfAnotherState);
  // The final line is printed even though the state is the wrong one, and the complaint comes
  // after it.
  EXPECT_EQ(child.output,
            "frames=10 screen=Intro level=1 lives=3 score=0 high-scores=1000,800,600,400,200\n"
            "talusfall: replay " +
                path + " ended in another state than when it was recorded\n");
}

TEST(ReplayCommand, AFileThatIsNoCompleteReplayIsOneLineAndStatusTwo) {
  const std::vector<uint8_t> good = encodeIdleFrames(100, 0);
  std::vector<uint8_t> corrupt = good;
  // The checksum is left as it was, so the contents no longer match it.
  corrupt[20] ^= 0x04;  // a held button more in the first run
  std::vector<uint8_t> otherVersion = good;
  // Nothing else is adjusted, so the message expected below also shows that the version is named
  // rather than a fault in the checksum.
  otherVersion[8] = 9;
  // The folder serves three cases: it is itself no regular file, it lacks the file "missing", and
  // it holds the FIFO.
  const std::string folder = scratchPath("folder");
  mkdir(folder.c_str(), 0755);
  const std::string fifo = folder + "/fifo";
  // Without the FIFO its case below would name a path that can be created, and a game would start
  // with no script to end it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string expected;  // after "talusfall: "
  };
  const std::string text = "not a replay at all\n";
  // The file named cut.replay loses its last 3 bytes. That breaks only the end record, so all 100
  // frames can still be counted and the message names them.
  const Case cases[] = {
      {"text.replay", std::vector<uint8_t>(text.begin(), text.end()), "is not a Talusfall replay"},
      {"version.replay", otherVersion, "is a replay of version 9; this game plays version 1"},
      {"cut.replay", std::vector<uint8_t>(good.begin(), good.end() - 3),
       "is truncated: it ends after 100 frames without its end record"},
      {"corrupt.replay", corrupt, "is corrupt: its checksum does not match its contents"},
  };
  // None of these runs passes --fast: a file at fault has to be refused before a game begins,
  // however it would have been played.
  for (const Case& c : cases) {
    const std::string path = scratchPath(c.name);
    writeFile(path, c.bytes);
    const ChildResult child = runProgramInChild({"talusfall", "--replay", path});
    std::remove(path.c_str());
    ASSERT_TRUE(child.exited) << c.name;
    EXPECT_EQ(child.status, kStatusOfAFileAtFault) << c.name;
    EXPECT_EQ(child.output, "talusfall: replay " + path + " " + c.expected + "\n") << c.name;
  }
  // Each pair is a command line and the whole output it must give. Reading and writing refuse a
  // path that is no regular file in the same words, while a path that cannot be opened carries the
  // system's own reason.
  const std::pair<std::vector<std::string>, std::string> unreadable[] = {
      {{"talusfall", "--replay", folder + "/missing"},
       "talusfall: cannot read the replay " + folder + "/missing: No such file or directory\n"},
      {{"talusfall", "--replay", folder},
       "talusfall: cannot read the replay " + folder + ": not a regular file\n"},
      {{"talusfall", "--record", folder + "/no/such/folder"},
       "talusfall: cannot write the replay " + folder +
           "/no/such/folder: No such file or directory\n"},
      // Opened for writing, a FIFO with no reader would block the game for good.
      {{"talusfall", "--record", fifo},
       "talusfall: cannot write the replay " + fifo + ": not a regular file\n"},
  };
  for (const auto& [words, expected] : unreadable) {
    const ChildResult child = runProgramInChild(words);
    ASSERT_TRUE(child.exited) << expected;
    EXPECT_EQ(child.status, kStatusOfAFileAtFault) << expected;
    EXPECT_EQ(child.output, expected);
  }
  // rmdir removes only an empty folder, so the FIFO has to go first.
  std::remove(fifo.c_str());
  rmdir(folder.c_str());
}

// A crash ends its recording with the final state unknown: played through, it
// is no other state than recorded.
TEST(ReplayCommand, AReplayWhoseEndStateIsUnknownPlaysThroughWithoutAComplaint) {
  const std::string path = scratchPath("unknown-end.replay");
  // The same ten frames with a digest of 12345 end with status 3; only the 0 makes the difference
  // here.
  writeFile(path, encodeIdleFrames(10, 0));
  const ChildResult child = runProgramInChild({"talusfall", "--replay", path, "--fast"});
  std::remove(path.c_str());
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.output,
            "frames=10 screen=Intro level=1 lives=3 score=0 high-scores=1000,800,600,400,200\n");
}

// A file that cannot be read fails the test here but does not stop it: the caller goes on with a
// Replay as it was built. ASSERT cannot be used, as it returns nothing and this function has a
// value to return.
Replay readBack(const std::string& path) {
  Replay replay;
  std::string reason;
  EXPECT_TRUE(readReplayFile(path.c_str(), &replay, &reason)) << reason;
  return replay;
}

// A replay recorded again is the same game: its seed, not the time's, and the
// buttons the game read in every frame, so that it reaches the same state.
TEST(ReplayCommand, AReplayRecordedAgainKeepsItsSeedAndReplaysToTheSameState) {
  constexpr uint32_t kSeed = 7;  // no clock gives this one now
  std::vector<ReplayFrame> visit;
  for (const ButtonFrame& frame : shortVisit()) {
    // A replay stores the held buttons as a mask with one bit for each, while the presses stay a
    // list.
    visit.push_back({heldMask(frame.held), frame.presses});
  }
  const std::string original = scratchPath("original.replay");
  const std::string again = scratchPath("again.replay");
  // With the digest 0 the first run has no state to compare, so its status speaks only for the
  // playing and the recording.
  writeFile(original, encodeReplay(kSeed, visit, 0));

  // One run both plays the original and records it again, so the second file is made from what the
  // game read, not copied from the first.
  const ChildResult recording =
      runProgramInChild({"talusfall", "--replay", original, "--record", again, "--fast"});
  ASSERT_TRUE(recording.exited) << recording.output;
  EXPECT_EQ(recording.status, 0) << recording.output;
  const Replay first = readBack(original);
  const Replay second = readBack(again);
  // Had the new recording taken a seed of its own, the same buttons could lead to another game.
  EXPECT_EQ(second.seed, kSeed);
  EXPECT_EQ(second.frameCount, first.frameCount);

  const ChildResult replay = runProgramInChild({"talusfall", "--replay", again, "--fast"});
  std::remove(original.c_str());
  std::remove(again.c_str());
  ASSERT_TRUE(replay.exited) << replay.output;
  EXPECT_EQ(replay.status, 0) << replay.output;
  // Both runs print a final line, and equal lines show that the copy led to the same screen,
  // level, lives and scores.
  EXPECT_EQ(replay.output, recording.output);
}

TEST(ReplayCommand, ARecordingReplacesAnOlderFileOnlyOnceItIsWhole) {
  const std::string older = "an older recording";
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas below capture nothing. It is called in the child,
    // where a changed environment or limit cannot reach the cases that follow.
    void (*beforeStart)();
    int status;
    // Compared only as far as it goes: for a failed start-up SDL's own reason may follow, and an
    // empty one checks nothing after the notice.
    std::string afterNotice;  // what follows the notice that the file is replaced
    bool replaced;
  };
  // A folder of its own, so that listing it shows whatever a recording leaves beside its target.
  const std::string folder = scratchFolder("replaced");
  const std::string path = folder + "/game.replay";
  const Case cases[] = {
      {"a game played", [] {}, 0, "", true},
      {"start-up failed", [] { setenv("SDL_VIDEODRIVER", "no-such-driver", 1); }, 1,
       "talusfall: cannot open a window: ", false},
      // Without SIGXFSZ ignored the limit would kill the game mid-play, unsaid.
      {"the file grew past ulimit -f",
       [] {
         // 64 bytes are fewer than the recording of the visit needs, so writing it fails with
         // "File too large" while the game itself plays to its end.
         const rlimit limit = {64, 64};
         setrlimit(RLIMIT_FSIZE, &limit);
       },
       kStatusOfAFileAtFault,
       "talusfall: the replay could not be written whole: File too large; " + path +
           " is as it was\n",
       false},
  };
  for (const Case& c : cases) {
    // Written anew for every case, because the first one replaces it with a real replay.
    writeFile(path, older);
    const ChildResult child = runInChild([&path, &c] {
      c.beforeStart();
      return runProgramHere({"talusfall", "--record", path}, shortVisit());
    });
    ASSERT_TRUE(child.exited) << c.what << ": " << child.output;
    EXPECT_EQ(child.status, c.status) << c.what << ": " << child.output;
    // The notice comes first in all three cases, even where no window opens: it is a promise made
    // before play, and the older file stays until it is kept.
    const std::string notice =
        "talusfall: the recording will replace " + path + " once it is whole\n";
    EXPECT_EQ(child.output.substr(0, notice.size()), notice) << c.what;
    EXPECT_EQ(child.output.substr(notice.size(), c.afterNotice.size()), c.afterNotice) << c.what;
    // Exactly one name, so neither a success nor a failure leaves a partly written file next to
    // the recording.
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"game.replay"}) << c.what;
    if (c.replaced) {
      Replay replay;
      std::string reason;
      EXPECT_TRUE(readReplayFile(path.c_str(), &replay, &reason)) << c.what << ": " << reason;
      EXPECT_EQ(replay.frameCount, shortVisit().size()) << c.what;
    } else {
      // The old text is compared byte for byte: a file emptied or partly overwritten would still
      // exist under its name.
      EXPECT_EQ(contentsOf(path), older) << c.what;
    }
  }
  std::filesystem::remove_all(folder);
}

class KeptReplayOnTheCommandLine : public testing::TestWithParam<std::string> {};

// Every kept replay is a test of its own, so one that drifts from its stored final line is named
// in the results and does not hide the others.
TEST_P(KeptReplayOnTheCommandLine, PlaysFastToItsFinalLineWithStatusZero) {
  const std::string name = GetParam();
  const ChildResult child =
      runProgramInChild({"talusfall", "--replay", keptReplayPath(name), "--fast"});
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_EQ(child.output, keptReplayFinalLine(name) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Findings, KeptReplayOnTheCommandLine, testing::ValuesIn(keptReplayNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest takes only letters, digits and underscores in a test's
                           // name, so the replay's name is turned into one that fits.
                           return keptReplayTestName(info.param);
                         });

// Sends the signal once the game has taken it, so that it always reaches the
// game's handler and never the default.
void signalOnceTaken(int signalNumber) {
  struct sigaction action = {};
  // With a null new action sigaction only reports the present one. The loop ends when that is no
  // longer the default, so it must run beside the game on another thread: a game that never took
  // the signal would keep it waiting.
  while (sigaction(signalNumber, nullptr, &action) == 0 && action.sa_handler == SIG_DFL) {
    std::this_thread::yield();
  }
  // Sent to the process as a whole, as a shell's kill would send it, not to this thread.
  kill(getpid(), signalNumber);
}

class FastReplayInterrupted : public testing::TestWithParam<int> {};

TEST_P(FastReplayInterrupted, SaysSoWithAStatusOfItsOwn) {
  const int signalNumber = GetParam();
  // Far more than plays before the signal: some minutes of playing fast.
  constexpr int kFrames = 1000000;
  const std::string path = scratchPath("long.replay");
  writeFile(path, encodeIdleFrames(kFrames, 0));
  const ChildResult child = runInChild([&path, signalNumber] {
    // Started before the game, because runProgramHere returns only when the replay is over.
    std::thread sender(signalOnceTaken, signalNumber);
    const int status = runProgramHere({"talusfall", "--replay", path, "--fast"});
    // A thread still joinable when it is destroyed ends the process, which would hide the status
    // being tested.
    sender.join();
    return status;
  });
  std::remove(path.c_str());
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, kStatusOfAFastReplayCutShort) << child.output;
  const size_t lineEnd = child.output.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << child.output;
  // How far the replay came differs from run to run, so the count is read from the final line: of
  // "frames=5120 screen=..." this keeps "frames=5120", and substr(7) below leaves "5120" for the
  // complaint to repeat.
  const std::string frames = child.output.substr(0, child.output.find(' '));
  ASSERT_EQ(frames.rfind("frames=", 0), 0u) << child.output;
  EXPECT_EQ(child.output.substr(lineEnd + 1), "talusfall: replay " + path + " stopped after " +
                                                  frames.substr(7) + " of its " +
                                                  std::to_string(kFrames) + " frames\n");
}

// SIGTERM is what kill sends by default and SIGINT what Ctrl-C sends; both must end a replay in
// the same way.
INSTANTIATE_TEST_SUITE_P(TermInt, FastReplayInterrupted, testing::Values(SIGTERM, SIGINT));

// A frame of the most presses makes the most bytes: the recording fills up
// after some 64,000 of them, well before a day of frames.
TEST(ReplayCommand, ARecordingThatFillsUpEndsTheGameAndSaysSo) {
  const std::string path = scratchPath("full.replay");
  constexpr uint32_t kMostFramesTried = 100000;
  // Calls the replay functions directly instead of the whole program, so tens of thousands of
  // frames pass without a window or any drawing. The order is the program's: prepare, begin, the
  // frames, end.
  const ChildResult child = runInChild([&path] {
    char name[] = "talusfall";
    char option[] = "--record";
    std::string file = path;
    // Shaped like the arguments of main: writable strings and a null pointer after the last, which
    // the count of 3 leaves out.
    char* argv[] = {name, option, file.data(), nullptr};
    if (!prepareReplays(3, argv)) {
      // A status that no other outcome tested here uses, so a refused command line is not taken
      // for a failed recording.
      return 11;
    }
    beginButtonScript();
    beginReplays(1);
    // The full recording asks the game to quit, and that ends the loop. The upper bound only keeps
    // the test finite if the request never comes.
    for (uint32_t frame = 0; frame < kMostFramesTried && !game.quitRequested; ++frame) {
      for (size_t press = 0; press < kMostPressesPerFrame; ++press) {
        pressButton(ButtonA);
      }
      int pressed = 0;
      // The presses have to be taken before the frame ends, since a recording holds the buttons
      // that the game read.
      while (nextButtonPress(&pressed)) {
      }
      endButtonFrame();
    }
    return endReplays();
  });
  ASSERT_TRUE(child.exited) << child.output;
  // Filling up is no failure: what was recorded is kept as a complete replay, which is read back
  // below.
  EXPECT_EQ(child.status, 0) << child.output;
  EXPECT_EQ(child.output,
            "talusfall: the recording holds as much as a replay may, so the game ended there\n");
  const Replay replay = readBack(path);
  std::remove(path.c_str());
  // The lower bound shows that the limit did not strike early, the upper one that the recording
  // stopped the loop and not the count of frames.
  EXPECT_GT(replay.frameCount, 60000u);
  EXPECT_LT(replay.frameCount, kMostFramesTried);
  // The file must be filled to within three of the data blocks of ReplayBytes, so little room is
  // given up at the end.
  EXPECT_GT(replay.bytes.size(), kMostReplayBytes - 3 * sizeof(ReplayBytes::data));
}

// A replay may end paused, and the final line says so.
TEST(ReplayCommand, AFastReplayThatEndsPausedSaysSo) {
  const std::string path = scratchPath("paused.replay");
  std::vector<ReplayFrame> frames = {{0, {ButtonA}}, {0, {ButtonA}}};
  // Grows the two frames to 20 with 18 idle ones, then to 25 with five that hold Start. Nothing
  // follows these, so the replay ends while the game is paused.
  frames.resize(20, ReplayFrame{0, {}});
  frames.resize(25, ReplayFrame{1u << ButtonStart, {}});
  writeFile(path, encodeReplay(3, frames, 0));
  const ChildResult child = runProgramInChild({"talusfall", "--replay", path, "--fast"});
  std::remove(path.c_str());
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 0) << child.output;
  // Only the beginning is compared; the high scores that follow are not what this test is about.
  EXPECT_EQ(child.output.rfind("frames=25 screen=Paused level=1 lives=3 score=0 ", 0), 0u)
      << child.output;
}

// What a test does in the child before the game starts.
void limitFileSize(rlim_t bytes) {
  // The soft and the hard limit together. It holds for the whole process, so it is set only in a
  // child.
  const rlimit limit = {bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

void standardOutputToAFullDisk() {
  // Every write to /dev/full fails with "No space left on device", as on a disk with no room.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  // The copy made by dup2 does not inherit O_CLOEXEC, and it stays open when the first descriptor
  // is closed.
  dup2(full, STDOUT_FILENO);
  close(full);
}

// Each line of the output begins as the one expected there.
void expectLinesBeginning(const std::string& output, const std::vector<std::string>& starts,
                          const std::string& what) {
  std::vector<std::string> lines;
  // Starting after each newline means that "a\nb\n" gives two lines and no empty third.
  for (size_t at = 0, end = 0; at < output.size(); at = end + 1) {
    end = output.find('\n', at);
    lines.push_back(output.substr(at, end - at));
    // A last line without a newline leaves end at npos, which substr cuts to the rest of the text.
    // Going on would wrap at around to 0 and read the output again without end.
    if (end == std::string::npos) {
      break;
    }
  }
  // Checked before the lines are compared, so that each index is valid in both. A failure leaves
  // this function only, and the caller goes on to its next case.
  ASSERT_EQ(lines.size(), starts.size()) << what << ":\n" << output;
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << what << ": line " << i << ": " << lines[i];
  }
}

// A write that failed (the recording, or the final line that is all --fast is
// for) outranks where the replay led: another state, or cut short.
TEST(ReplayCommand, WhenAWriteFailsBesideAnythingElseTheStatusIsAFailedWrites) {
  const std::string folder = scratchFolder("several");
  const std::string elsewhere = folder + "/elsewhere.replay";
  const std::string unknownEnd = folder + "/unknown-end.replay";
  const std::string longOne = folder + "/long.replay";
  const std::string recording = folder + "/again.replay";
  // Played alone these three would end with status 3, status 0 and, once signalled, status 4.
  writeFile(elsewhere, encodeIdleFrames(10, 12345));
  writeFile(unknownEnd, encodeIdleFrames(10, 0));
  writeFile(longOne, encodeIdleFrames(1000000, 0));  // minutes of playing fast
  const std::string finalLine = "frames=10 screen=Intro level=1 lives=3 score=0 high-scores=";
  const std::string writeFailed =
      "talusfall: the replay could not be written whole: File too large";
  // The path stands between these two pieces, as the complaint names the replay whose final line
  // was lost.
  const std::string lineLost = "talusfall: the final state of replay ";
  const std::string lostOnAFullDisk = " could not be written: No space left on device";
  struct Case {
    const char* what;
    std::string replay;
    bool recorded;
    void (*beforeStart)();
    bool signalled;
    std::vector<std::string> lines;
  };
  // Where a recording fails, its complaint comes before the final line, and any word on where the
  // replay led comes last. The limit of 16 bytes is too small for any of these recordings.
  const Case cases[] = {
      {"a recording that failed, a replay that ended elsewhere",
       elsewhere,
       true,
       [] { limitFileSize(16); },
       false,
       {writeFailed, finalLine,
        "talusfall: replay " + elsewhere + " ended in another state than when it was recorded"}},
      {"a recording that failed, a fast replay cut short",
       longOne,
       true,
       [] { limitFileSize(16); },
       true,
       {writeFailed, "frames=", "talusfall: replay " + longOne + " stopped after "}},
      {"the final line lost",
       unknownEnd,
       false,
       standardOutputToAFullDisk,
       false,
       {lineLost + unknownEnd + lostOnAFullDisk}},
      {"the final line lost, a replay that ended elsewhere",
       elsewhere,
       false,
       standardOutputToAFullDisk,
       false,
       {lineLost + elsewhere + lostOnAFullDisk,
        "talusfall: replay " + elsewhere + " ended in another state than when it was recorded"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"talusfall", "--replay", c.replay, "--fast"};
    if (c.recorded) {
      // Each of these recordings fails, so the file never comes to exist and no notice about
      // replacing it precedes the lines expected.
      words.insert(words.end(), {"--record", recording});
    }
    const ChildResult child = runInChild([&words, &c] {
      c.beforeStart();
      // A thread that was never started is not joinable, which lets the cases without a signal
      // pass the join below.
      std::thread sender;
      if (c.signalled) {
        sender = std::thread(signalOnceTaken, SIGTERM);
      }
      const int status = runProgramHere(words);
      if (sender.joinable()) {
        sender.join();
      }
      return status;
    });
    ASSERT_TRUE(child.exited) << c.what << ": " << child.output;
    // The status is 2 in every case, also where 3 or 4 would be right without the failed write.
    EXPECT_EQ(child.status, kStatusOfAFileAtFault) << c.what << ": " << child.output;
    expectLinesBeginning(child.output, c.lines, c.what);
  }
  std::filesystem::remove_all(folder);
}

// Standard error a file past `ulimit -f` too: every complaint fails to be
// written, and the game still ends with the status of its failed recording.
TEST(ReplayCommand, PastTheFileSizeLimitWithStandardErrorAFileTheStatusStillTells) {
  const std::string folder = scratchFolder("file-size");
  const std::string errors = folder + "/errors";
  const std::string older = "an older recording";
  // Both ways are tried because a recording over an older file has one more thing to say, the
  // notice, and that cannot be written either.
  for (const bool replacing : {false, true}) {
    const std::string path = folder + "/game.replay";
    std::filesystem::remove(path);
    if (replacing) {
      writeFile(path, older);
    }
    const ChildResult child = runInChild([&path, &errors] {
      // Opened before the limit is set and emptied in each round, so anything found in it later
      // was written by the game of that round.
      const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      dup2(file, STDERR_FILENO);
      close(file);
      // With a limit of 0 no regular file can grow by even one byte, neither the recording nor the
      // file that is now standard error.
      limitFileSize(0);
      // The intro, the menu, EXIT.
      return runProgramHere({"talusfall", "--record", path},
                            {{{}, {ButtonA}}, {{}, {ButtonDown}}, {{}, {ButtonA}}});
    });
    EXPECT_TRUE(child.exited) << "replacing " << replacing << ": " << child.output;
    EXPECT_EQ(child.status, kStatusOfAFileAtFault) << "replacing " << replacing;
    // Shows that the complaints really were lost, so the status was the only sign left.
    EXPECT_EQ(contentsOf(errors), "");
    if (replacing) {
      EXPECT_EQ(contentsOf(path), older);
    } else {
      EXPECT_FALSE(std::filesystem::exists(path));
    }
    const std::vector<std::string> left = namesIn(folder);
    const std::vector<std::string> expected =
        replacing ? std::vector<std::string>{"errors", "game.replay"}
                  : std::vector<std::string>{"errors"};
    // Beside the errors there is only the older recording, if there was one: the failed attempt
    // cleans up after itself.
    EXPECT_EQ(left, expected);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
