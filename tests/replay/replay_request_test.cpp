// The console keeps its two words: the desktop's options, the replay ones
// among them, mean nothing there.

#include "replay/replay_request.h"

#include <gtest/gtest.h>

#include "platform/device.h"
#include "replay/replay_command.h"

namespace {

TEST(ConsoleOptions, TheDesktopWordsAskNothingOfTheRun) {
  char name[] = "talusfall";
  char record[] = "--record";
  char replay[] = "--replay";
  char file[] = "game.replay";
  char fast[] = "--fast";
  char help[] = "--help";
  char* argv[] = {name, record, file, replay, file, fast, help, nullptr};
  int status = -1;
  EXPECT_FALSE(runDeviceOptions(7, argv, &status));
  EXPECT_EQ(status, -1);
  const ReplayRequest request = readReplayRequest(7, argv);
  EXPECT_EQ(request.recordPath, nullptr);
  EXPECT_EQ(request.replayPath, nullptr);
  EXPECT_FALSE(request.fast);
}

// The desktop refuses these; the console's launcher may pass anything.
TEST(ConsoleOptions, UnknownWordsAndFastWithoutAReplayAreIgnored) {
  char name[] = "talusfall";
  char bogus[] = "--bogus";
  char shortHelp[] = "-h";
  char fullscreen[] = "--fullscreen";
  char fast[] = "--fast";
  char* argv[] = {name, bogus, shortHelp, fullscreen, fast, nullptr};
  int status = -1;
  EXPECT_FALSE(runDeviceOptions(5, argv, &status));
  EXPECT_EQ(status, -1);
  EXPECT_TRUE(prepareReplays(5, argv));
}

}  // namespace
