// At EXIT the console's launcher replaces the game: started from its own
// directory, with its own path as argv[0].

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/frame_loop.h"
#include "shell/lifecycle.h"
#include "support/child_process.h"
#include "support/whole_game.h"

namespace {

std::string recordPath() {
  return testing::TempDir() + "talusfall-launcher-" + std::to_string(getpid());
}

class LauncherHandOver : public testing::Test {
 protected:
  void SetUp() override {
    mkdir(TALUSFALL_LAUNCHER_DIR, 0755);
    std::remove(recordPath().c_str());
    setenv("TALUSFALL_LAUNCHER_RECORD", recordPath().c_str(), 1);
  }
  void TearDown() override { std::remove(recordPath().c_str()); }
};

TEST_F(LauncherHandOver, ExitFromTheMenuStartsTheLauncher) {
  const ChildResult child = runInChild([] {
    beginButtonScript();
    // Intro, then EXIT chosen on the title menu.
    playButtonFrames({{{}, {ButtonA}}, {{}, {ButtonDown}}, {{}, {ButtonA}}});
    return 100 + runWholeGame();  // reached only if the launcher could not run
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0) << child.output;

  std::ifstream record(recordPath());
  std::string directory;
  std::string argv0;
  int argc = 0;
  ASSERT_TRUE(std::getline(record, directory)) << "the launcher did not run";
  std::getline(record, argv0);
  record >> argc;
  char expectedDirectory[PATH_MAX];
  ASSERT_NE(realpath(TALUSFALL_LAUNCHER_DIR, expectedDirectory), nullptr);
  EXPECT_EQ(directory, expectedDirectory);
  EXPECT_EQ(argv0, TALUSFALL_LAUNCHER_PATH);
  EXPECT_EQ(argc, 1);
  EXPECT_EQ(child.output, "");
}

// The console's only quit requests: the game ends as after EXIT, through the
// shutdown, and the launcher takes over.
TEST_F(LauncherHandOver, SigtermOrSigintEndsTheGameAndStartsTheLauncher) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    std::remove(recordPath().c_str());
    const ChildResult child = runInChild([signalNumber] {
      armGameDeadline();
      beginButtonScript();
      char name[] = "talusfall";
      char* argv[] = {name, nullptr};
      if (!startUp(1, argv)) {
        return 101;
      }
      raise(signalNumber);
      runFrameLoop();
      return 100 + shutDown();
    });
    ASSERT_TRUE(child.exited) << "ended by the signal itself";
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_TRUE(std::ifstream(recordPath()).good()) << "the launcher did not run";
  }
}

// An environment larger than the kernel passes to a new program makes the
// launcher's start fail (E2BIG) before the game is replaced: the game then
// ends by itself, quietly, with status 1.
TEST_F(LauncherHandOver, ALauncherThatCannotBeStartedEndsTheGameWithStatusOne) {
  const ChildResult child = runInChild([] {
    constexpr size_t kLongerThanAnExecTakes = 256 * 1024;
    setenv("TALUSFALL_TOO_LONG_FOR_EXEC", std::string(kLongerThanAnExecTakes, 'x').c_str(), 1);
    beginButtonScript();
    playButtonFrames({{{}, {ButtonA}}, {{}, {ButtonDown}}, {{}, {ButtonA}}});
    return 100 + runWholeGame();
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 101) << child.output;
  EXPECT_EQ(child.output, "");
  EXPECT_FALSE(std::ifstream(recordPath()).good()) << "the launcher ran after all";
}

TEST_F(LauncherHandOver, NoJoystickEndsStartUpQuietlyWithoutTheLauncher) {
  const ChildResult child = runInChild([] { return runWholeGame(); });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.output, "");
  EXPECT_FALSE(std::ifstream(recordPath()).good());
}

}  // namespace
