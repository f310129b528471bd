/*
 * Keeps each test process's files apart by putting its process id in their names, and reads and
 * writes them whole, in binary, so bytes come back unchanged.
 */
#include "support/scratch_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string scratchPath(const std::string& name) {
  // TempDir ends with its own separator, so none is added.
  return testing::TempDir() + "talusfall-" + std::to_string(getpid()) + "-" + name;
}

std::string scratchFolder(const std::string& name) {
  const std::string folder = scratchPath(name);
  // A folder of this name may remain from earlier use; removing one that does not exist is no
  // error.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A missing file reads as empty text.
std::string contentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void writeFile(const std::string& path, const std::string& text) {
  writeFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}
