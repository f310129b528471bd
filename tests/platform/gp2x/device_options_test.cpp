// The console keeps its two words: the desktop's options, the replay ones
// among them, mean nothing there.

#include "platform/device_options.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(replayRequest.recordPath, nullptr);
  EXPECT_EQ(replayRequest.replayPath, nullptr);
  EXPECT_FALSE(replayRequest.fast);
}

}  // namespace
