// An installed game finds its data from any working directory.

#include "platform/desktop/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/replay_bytes.h"
#include "support/scratch_data.h"
#include "support/whole_game.h"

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

// The game as an installation lays it out, under a prefix other than the one
// it was configured for (a moved tree): the program in bin/, its data in the
// folder beside it.
struct MovedInstallation {
  explicit MovedInstallation(const std::string& root)
      : program(root + "/prefix/bin/talusfall"),
        dataFolder(root + "/prefix/bin/" TALUSFALL_DATA_BESIDE_PROGRAM),
        elsewhere(root + "/elsewhere") {
    std::filesystem::create_directories(root + "/prefix/bin");
    std::filesystem::create_directories(dataFolder);
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(TALUSFALL_GAME_PROGRAM, program);
    std::filesystem::create_directory_symlink(TALUSFALL_SOURCE_DIR "/data", dataFolder + "/data");
  }
  std::string program;
  std::string dataFolder;
  std::string elsewhere;  // a folder without data/
};

// What starts the program: itself, or a script that hands a cross-built one
// to its emulator.
std::string starterOf(const std::string& program, const std::string& root) {
  const std::string emulator = TALUSFALL_GAME_EMULATOR;
  if (emulator.empty()) {
    return program;
  }
  const std::string script = root + "/start.sh";
  std::ofstream(script) << "#!/bin/sh\nexec " << emulator << " " << program << " \"$@\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

// A replay of some idle frames on the intro, sealed with the state they reach
// by the game itself.
constexpr int kIdleFrames = 30;
std::string sealedIdleReplay(const std::string& root) {
  const std::string unsealed = root + "/unsealed.replay";
  const std::string sealed = root + "/idle.replay";
  writeBytes(unsealed, encodeIdleReplay(1, kIdleFrames, 0));
  runProgramInChild({"talusfall", "--replay", unsealed, "--record", sealed, "--fast"});
  return sealed;
}

TEST(InstalledGame, StartedFromAnotherFolderItFindsTheDataBesideItself) {
  if (std::filesystem::exists(TALUSFALL_INSTALLED_DATA_DIR "/data")) {
    GTEST_SKIP() << "the game is installed where it was configured to be, which it would find "
                    "as well";
  }
  ScratchDataDir scratch;
  const std::string root = scratch.root;
  const MovedInstallation installed(root);
  const std::string replay = sealedIdleReplay(root);
  ASSERT_TRUE(std::filesystem::exists(replay));
  const std::string starter = starterOf(installed.program, root);
  const std::string elsewhere = installed.elsewhere;
  const ChildResult child = runInChild([&starter, &replay, &elsewhere] {
    if (chdir(elsewhere.c_str()) != 0) {
      return 126;
    }
    execl(starter.c_str(), starter.c_str(), "--replay", replay.c_str(), "--fast",
          static_cast<char*>(nullptr));
    return 127;
  });
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 0) << child.output;
  // The state line alone: no word of data not found or not loaded.
  EXPECT_EQ(child.output.rfind("frames=" + std::to_string(kIdleFrames) + " screen=Intro ", 0), 0u)
      << child.output;
  EXPECT_EQ(child.output.find('\n'), child.output.size() - 1) << child.output;
}

}  // namespace
