#include "replay/recording_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/regular_file.h"
#include "replay/new_file_names.h"

namespace {

constexpr int kMostNameTries = 100;     // of new names in use already
constexpr mode_t kReplayMode = 0644;    // less the umask, for a file new to its name
constexpr mode_t kPrivateMode = 0600;   // until it has the mode of the file it replaces
constexpr mode_t kPermissions = 0777;   // set-id bits go, as any write to a file drops them
constexpr int kMostLinksFollowed = 40;  // as the kernel follows
constexpr size_t kCopyBytes = 4096;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The kernel's protected_symlinks rule: in a folder anyone may write to and
// only owners may delete from (/tmp), a link is followed only when the player
// or the folder's owner made it, so that no other user can plant one there
// that turns the player's own file into a replay.
bool mayFollow(const std::string& path, const struct stat& link) {
  struct stat folder = {};
  if (stat(folderOf(path).c_str(), &folder) != 0) {
    return true;  // the folder's own fault is reported when it is opened
  }
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  return !shared || link.st_uid == geteuid() || link.st_uid == folder.st_uid;
}

// The file a recording to path is written to: path itself, or the file a
// symbolic link (of links) names, which need not be there yet. False, with
// the reason, for a link the game must not follow or links in a loop.
bool fileToWrite(const char* path, std::string* target, std::string* reason) {
  *target = path;
  for (int followed = 0;; ++followed) {
    struct stat link = {};
    if (lstat(target->c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      return true;  // a new file, or one to replace; any fault shows when it is opened
    }
    if (followed == kMostLinksFollowed) {
      *reason = std::strerror(ELOOP);
      return false;
    }
    if (!mayFollow(*target, link)) {
      *reason = "it is a symbolic link another user made in a folder anyone may write to";
      return false;
    }
    std::vector<char> named(PATH_MAX);
    const ssize_t size = readlink(target->c_str(), named.data(), named.size());
    if (size < 0 || static_cast<size_t>(size) == named.size()) {
      *reason = std::strerror(size < 0 ? errno : ENAMETOOLONG);
      return false;
    }
    const std::string next(named.data(), static_cast<size_t>(size));
    *target = next[0] == '/' ? next : folderOf(*target) + "/" + next;
  }
}

// What is kept of the file that the recording replaces. False, with the
// reason, when it has other names and cannot be written in place.
bool noteReplacedFile(const std::string& target, const struct stat& status, RecordingFile* file,
                      std::string* reason) {
  file->replacing = true;
  file->replacedMode = status.st_mode & kPermissions;
  file->replacedOwner = status.st_uid;
  file->replacedGroup = status.st_gid;
  if (status.st_nlink <= 1) {
    return true;
  }
  file->inPlace = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (file->inPlace < 0) {
    *reason = std::string("it has other names (hard links) and cannot be written in place: ") +
              std::strerror(errno);
    return false;
  }
  return true;
}

bool openFolder(const std::string& path, RecordingFile* file) {
  const size_t slash = path.rfind('/');
  file->name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file->name.empty()) {
    errno = EISDIR;
    return false;
  }
  file->folder = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return file->folder >= 0;
}

long longestNameIn(int folder) {
  const long most = fpathconf(folder, _PC_NAME_MAX);
  return most > 0 ? most : NAME_MAX;
}

// A file new to its name gets the usual mode; one that replaces another stays
// private until it takes that file's mode.
bool createNewFile(RecordingFile* file) {
  const long nameMax = longestNameIn(file->folder);
  removeLeftOverFiles(file->folder, file->name, nameMax);
  const mode_t mode = file->replacing ? kPrivateMode : kReplayMode;
  for (int attempt = 0; attempt < kMostNameTries; ++attempt) {
    file->newName = newFileName(file->name, getpid(), attempt, nameMax);
    file->descriptor =
        openat(file->folder, file->newName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file->descriptor >= 0 || errno != EEXIST) {
      return file->descriptor >= 0;
    }
  }
  return false;
}

// Writes all of the new file over the start of the file replaced, which then
// ends where it does.
int copyIntoReplaced(const RecordingFile& file) {
  const int from = openat(file.folder, file.newName.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) {
    return errno;
  }
  char buffer[kCopyBytes];
  off_t at = 0;
  int error = 0;
  ssize_t count = 0;
  while (error == 0 && (count = read(from, buffer, sizeof buffer)) != 0) {
    if (count < 0) {
      error = errno == EINTR ? 0 : errno;
      continue;
    }
    for (ssize_t done = 0; error == 0 && done < count;) {
      const ssize_t written =
          pwrite(file.inPlace, buffer + done, static_cast<size_t>(count - done), at);
      if (written > 0) {
        done += written;
        at += written;
      } else {
        error = written < 0 && errno == EINTR ? 0 : written < 0 ? errno : EIO;
      }
    }
  }
  close(from);
  if (error == 0 && ftruncate(file.inPlace, at) != 0) {
    error = errno;
  }
  return error;
}

}  // namespace

bool createRecordingFile(const char* path, RecordingFile* file, std::string* reason) {
  *file = RecordingFile{};
  std::string target;
  if (!fileToWrite(path, &target, reason)) {
    return false;
  }
  struct stat status = {};
  const char* problem = regularFileProblem(target.c_str(), &status);
  if (problem == kNotRegularFile) {
    *reason = problem;
    return false;
  }
  if (problem == nullptr && !noteReplacedFile(target, status, file, reason)) {
    forgetRecordingFile(*file);
    return false;
  }
  if (!openFolder(target, file) || !createNewFile(file)) {
    *reason = std::strerror(errno);
    forgetRecordingFile(*file);
    return false;
  }
  return true;
}

int closeNewFile(RecordingFile& file) {
  if (file.replacing && file.inPlace < 0) {
    // A group or owner the player may not give stays the player's.
    const bool ownerGiven = fchown(file.descriptor, file.replacedOwner, file.replacedGroup) == 0;
    const bool groupGiven =
        ownerGiven || fchown(file.descriptor, static_cast<uid_t>(-1), file.replacedGroup) == 0;
    static_cast<void>(groupGiven);
    fchmod(file.descriptor, file.replacedMode);
  }
  const int error = close(file.descriptor) == 0 ? 0 : errno;
  file.descriptor = -1;
  return error;
}

int giveNewFileTheName(const RecordingFile& file) {
  if (file.inPlace >= 0) {
    const int error = copyIntoReplaced(file);
    if (error == 0) {
      unlinkat(file.folder, file.newName.c_str(), 0);
    }
    return error;
  }
  return renameat(file.folder, file.newName.c_str(), file.folder, file.name.c_str()) == 0 ? 0
                                                                                          : errno;
}

bool folderRemoved(const RecordingFile& file) {
  struct stat status = {};
  return fstat(file.folder, &status) == 0 && status.st_nlink == 0;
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
  for (const int descriptor : {file.descriptor, file.folder, file.inPlace}) {
    if (descriptor >= 0) {
      close(descriptor);
    }
  }
  file = RecordingFile{};
}
