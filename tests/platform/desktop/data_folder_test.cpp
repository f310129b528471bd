// An installed game finds its data from any working directory.

#include "platform/desktop/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <vector>

#include "support/scratch_data.h"

namespace {

TEST(DataFolder, BesideTheExecutableFirstThenTheConfiguredInstallation) {
  EXPECT_EQ(installedDataFolders("/opt/game/bin/talusfall", "/usr/share/talusfall"),
            (std::vector<std::string>{"/opt/game/bin/../share/talusfall", "/usr/share/talusfall"}));
  EXPECT_EQ(installedDataFolders("", "/usr/share/talusfall"),
            std::vector<std::string>{"/usr/share/talusfall"});
  EXPECT_TRUE(installedDataFolders("talusfall", "").empty());
}

std::string workingDirectory() {
  char path[PATH_MAX];
  return getcwd(path, sizeof path) != nullptr ? path : "";
}

// A tree of folders under a scratch root, each holding data/ or not.
class DataFolderChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = workingDirectory();
    for (const char* folder : {"/here", "/first", "/second", "/empty"}) {
      ASSERT_EQ(mkdir((scratch_.root + folder).c_str(), 0755), 0);
    }
    for (const char* folder : {"/first/data", "/second/data"}) {
      ASSERT_EQ(mkdir((scratch_.root + folder).c_str(), 0755), 0);
    }
    ASSERT_EQ(chdir((scratch_.root + "/here").c_str()), 0);
  }
  void TearDown() override { ASSERT_EQ(chdir(start_.c_str()), 0); }

  std::string in(const char* folder) const { return workingDirectoryOf(scratch_.root + folder); }
  static std::string workingDirectoryOf(const std::string& folder) {
    char path[PATH_MAX];
    return realpath(folder.c_str(), path) != nullptr ? path : folder;
  }

  ScratchDataDir scratch_;
  std::string start_;
};

TEST_F(DataFolderChoice, TheFirstFolderHoldingDataWins) {
  const std::string root = scratch_.root;
  EXPECT_TRUE(
      enterDataFolder({root + "/empty", root + "/missing", root + "/first", root + "/second"}));
  EXPECT_EQ(workingDirectory(), in("/first"));
}

TEST_F(DataFolderChoice, TheWorkingDirectorysOwnDataComesBeforeAnyInstallation) {
  ASSERT_EQ(mkdir("data", 0755), 0);
  EXPECT_TRUE(enterDataFolder({scratch_.root + "/first"}));
  EXPECT_EQ(workingDirectory(), in("/here"));
}

TEST_F(DataFolderChoice, WithNoDataAnywhereTheWorkingDirectoryStays) {
  EXPECT_FALSE(enterDataFolder({scratch_.root + "/empty", scratch_.root + "/missing", ""}));
  EXPECT_EQ(workingDirectory(), in("/here"));
}

}  // namespace
