// A replay file that cannot be read says so in one line.

#include "replay/replay_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/scratch_files.h"

namespace {

TEST(ReplayFile, AFileThatCannotBeReadSaysSoInOneLine) {
  const std::string missing = scratchPath("missing.replay");
  const std::string folder = scratchPath("folder.replay");
  const std::string huge = scratchPath("huge.replay");
  std::filesystem::create_directory(folder);
  // Creates the file empty, because resize_file works only on one that exists.
  std::ofstream(huge).close();
  // One byte more than a replay may have, the smallest size that must be refused.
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
    // The reason is the whole line, with the program's name in front but no newline, so a caller
    // can print it as it is.
    EXPECT_EQ(reason, message);
  }
  // This remove takes a folder only when it is empty, as this one is.
  std::filesystem::remove(folder);
  std::filesystem::remove(huge);
}

}  // namespace
