#include "replay/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/regular_file.h"

namespace {

constexpr int kMostNameTries = 100;   // of new names in use already
constexpr mode_t kReplayMode = 0644;  // less the umask

// The path to write through: a symbolic link is followed, so that the file it
// points at is the one replaced, not the link.
std::string pathToReplace(const char* path) {
  struct stat status = {};
  if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path, nullptr), &std::free);
    if (real != nullptr) {
      return real.get();
    }
  }
  return path;
}

bool openFolder(const std::string& path, RecordingFile* file) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  file->name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file->name.empty()) {
    errno = EISDIR;
    return false;
  }
  file->folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return file->folder >= 0;
}

bool createNewFile(RecordingFile* file) {
  for (int attempt = 0; attempt < kMostNameTries; ++attempt) {
    file->newName = "." + file->name + "." + std::to_string(getpid()) + "-" +
                    std::to_string(attempt) + ".recording";
    file->descriptor = openat(file->folder, file->newName.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kReplayMode);
    if (file->descriptor >= 0 || errno != EEXIST) {
      return file->descriptor >= 0;
    }
  }
  return false;
}

}  // namespace

bool createRecordingFile(const char* path, RecordingFile* file, std::string* reason) {
  *file = RecordingFile{};
  const std::string target = pathToReplace(path);
  struct stat status = {};
  const char* problem = regularFileProblem(target.c_str(), &status);
  if (problem == kNotRegularFile) {
    *reason = problem;
    return false;
  }
  if (problem == nullptr) {
    file->replacing = true;
    file->replacedDevice = status.st_dev;
    file->replacedInode = status.st_ino;
  }
  if (!openFolder(target, file) || !createNewFile(file)) {
    *reason = std::strerror(errno);
    forgetRecordingFile(*file);
    return false;
  }
  return true;
}

bool nameTakenMeanwhile(const RecordingFile& file) {
  struct stat status = {};
  if (fstatat(file.folder, file.name.c_str(), &status, 0) != 0) {
    return false;
  }
  return !file.replacing || status.st_dev != file.replacedDevice ||
         status.st_ino != file.replacedInode;
}

int closeNewFile(RecordingFile& file) {
  const int error = close(file.descriptor) == 0 ? 0 : errno;
  file.descriptor = -1;
  return error;
}

int giveNewFileTheName(const RecordingFile& file) {
  return renameat(file.folder, file.newName.c_str(), file.folder, file.name.c_str()) == 0 ? 0
                                                                                          : errno;
}

void discardRecordingFile(RecordingFile& file) {
  if (file.descriptor >= 0) {
    close(file.descriptor);
    file.descriptor = -1;
  }
  if (file.folder >= 0) {
    unlinkat(file.folder, file.newName.c_str(), 0);
  }
  forgetRecordingFile(file);
}

void forgetRecordingFile(RecordingFile& file) {
  if (file.descriptor >= 0) {
    close(file.descriptor);
  }
  if (file.folder >= 0) {
    close(file.folder);
  }
  file = RecordingFile{};
}
