/*
 * Removes the file before asserting, because a failed ASSERT_TRUE returns at once and would leave
 * it behind.
 */
#include "support/recorded_replay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "replay/replay_file.h"

void readRecordedReplay(const std::filesystem::path& path, Replay* replay) {
  std::string reason;
  const bool read = readReplayFile(path.c_str(), replay, &reason);
  std::remove(path.c_str());
  ASSERT_TRUE(read) << reason;
}
