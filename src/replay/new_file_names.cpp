#include "replay/new_file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kEnding[] = ".recording";
// The longest the rest of a new file's name can be: ".4294967295-99.recording"
// (a recorder tries a hundred names at most).
constexpr size_t kLongestRest = 1 + 10 + 1 + 2 + sizeof kEnding - 1;
constexpr size_t kHashDigits = 16;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;  // 64-bit FNV-1a
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t nameHash(const std::string& name) {
  uint64_t hash = kFnvOffset;
  for (const char letter : name) {
    hash = (hash ^ static_cast<uint8_t>(letter)) * kFnvPrime;
  }
  return hash;
}

bool continuesACharacter(char letter) { return (static_cast<uint8_t>(letter) & 0xC0) == 0x80; }

// What stands for name in its new files' names: the name itself when there is
// room, else as much of it as fits (whole UTF-8 characters) and its hash.
std::string namePart(const std::string& name, long nameMax) {
  // A folder of names too short even for the hash refuses the name made.
  constexpr size_t kShortestRoom = 2 + kHashDigits;
  const size_t room = nameMax > static_cast<long>(1 + kLongestRest + kShortestRoom)
                          ? static_cast<size_t>(nameMax) - 1 - kLongestRest  // less the dot
                          : kShortestRoom;
  if (name.size() <= room) {
    return name;
  }
  size_t kept = room - 1 - kHashDigits;
  while (kept > 0 && continuesACharacter(name[kept])) {
    --kept;
  }
  char hash[kHashDigits + 2];
  std::snprintf(hash, sizeof hash, "-%016llx", static_cast<unsigned long long>(nameHash(name)));
  return name.substr(0, kept) + hash;
}

// The recorder of a new file of that name part, or 0 when the entry is none.
pid_t recorderOf(const char* entry, const std::string& part) {
  if (entry[0] != '.' || std::strncmp(entry + 1, part.c_str(), part.size()) != 0 ||
      entry[1 + part.size()] != '.') {
    return 0;
  }
  const char* number = entry + 2 + part.size();
  char* end = nullptr;
  const long pid = std::strtol(number, &end, 10);
  if (end == number || *end != '-' || pid <= 0 || !(end[1] >= '0' && end[1] <= '9')) {
    return 0;
  }
  std::strtol(end + 1, &end, 10);
  return std::strcmp(end, kEnding) == 0 ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

std::string newFileName(const std::string& name, pid_t pid, int attempt, long nameMax) {
  return "." + namePart(name, nameMax) + "." + std::to_string(pid) + "-" + std::to_string(attempt) +
         kEnding;
}

void removeLeftOverFiles(int folder, const std::string& name, long nameMax) {
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    if (listing >= 0) {
      close(listing);
    }
    return;  // an unlisted folder keeps what it holds
  }
  const std::string part = namePart(name, nameMax);
  while (const dirent* entry = readdir(entries)) {
    const pid_t recorder = recorderOf(entry->d_name, part);
    if (recorder != 0 && kill(recorder, 0) != 0 && errno == ESRCH) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}
