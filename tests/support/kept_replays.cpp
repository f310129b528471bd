/*
 * Finds the kept replays by listing their folder in the source tree, so none is named in code; a
 * name from that listing then leads back to its path, its expected line and its test name.
 */
#include "support/kept_replays.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

const std::filesystem::path kKeptDir =
    std::filesystem::path(TALUSFALL_SOURCE_DIR) / "tests/whole_game/replays";

}  // namespace

std::vector<std::string> keptReplayNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kKeptDir)) {
    if (entry.path().extension() == ".replay") {
      names.push_back(entry.path().stem().string());
    }
  }
  // The directory is listed in no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string keptReplayPath(const std::string& name) {
  return (kKeptDir / (name + ".replay")).string();
}

std::string keptReplayFinalLine(const std::string& name) {
  std::ifstream file(kKeptDir / (name + ".state"));
  std::string line;
  std::getline(file, line);
  return line;
}

std::string keptReplayTestName(const std::string& name) {
  std::string testName = name;
  // A test's name takes no hyphen: deep-fall becomes deep_fall.
  std::replace(testName.begin(), testName.end(), '-', '_');
  return testName;
}
