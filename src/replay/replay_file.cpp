/*
 * Loads a replay in one pass: the path is checked for its kind and size, the bytes are read into
 * memory, and decodeReplay judges and keeps them. Each failure gives false with a full line in
 * reason; what decodeReplay gives is the end of a sentence, so the file's name goes before it.
 */
#include "replay/replay_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/device.h"
#include "platform/regular_file.h"

bool readReplayFile(const char* path, Replay* replay, std::string* reason) {
  const std::string name = std::string(kReportPrefix) + "replay " + path + " ";
  const std::string cannotRead =
      std::string(kReportPrefix) + "cannot read the replay " + path + ": ";
  struct stat status = {};
  if (const char* problem = regularFileProblem(path, &status)) {
    *reason = cannotRead + problem;
    return false;
  }
  if (static_cast<size_t>(status.st_size) > kMostReplayBytes) {
    *reason = name + "is too large to be a replay";
    return false;
  }
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    *reason = cannotRead + std::strerror(errno);
    return false;
  }
  // One byte more than the file claims, to see it has not grown since.
  std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size) + 1);
  size_t size = 0;
  ssize_t count = 0;
  while (size < bytes.size() &&
         (count = read(file, bytes.data() + size, bytes.size() - size)) != 0) {
    if (count > 0) {
      size += static_cast<size_t>(count);
    } else if (errno != EINTR) {
      break;
    }
  }
  // Kept before close, which may set errno itself.
  const int readError = count < 0 ? errno : 0;
  close(file);
  if (readError != 0) {
    *reason = cannotRead + std::strerror(readError);
    return false;
  }
  // Without this cut an unchanged file would carry the buffer's spare zero byte after its end
  // record, which decodeReplay refuses.
  bytes.resize(size);
  if (!decodeReplay(std::move(bytes), replay, reason)) {
    *reason = name + *reason;
    return false;
  }
  return true;
}
