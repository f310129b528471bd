#pragma once
// Files and folders of a test's own under the system's temporary folder, and
// what a test reads back from them.

#include <cstdint>
#include <string>
#include <vector>

// A path of this test process's own: the same name in two tests at once never meets.
std::string scratchPath(const std::string& name);

// A folder of its own, empty, so that a test sees every file a game left in it.
std::string scratchFolder(const std::string& name);

// The names in the folder, sorted.
std::vector<std::string> namesIn(const std::string& folder);

std::string contentsOf(const std::string& path);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& path, const std::string& text);
