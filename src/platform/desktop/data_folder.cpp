/*
 * Makes the working directory one that holds data/, so that relative paths such as data/icon.bmp
 * work. A data/ already below the working directory wins; otherwise the folders built from the
 * executable's path and the build's setting are tried in order. If none will do, one line reports
 * where it looked and the program goes on.
 */
#include "platform/desktop/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/device.h"

namespace {

// The installation's data folder, from the program's folder (../share/talusfall,
// or ../share/games/talusfall as Debian installs games).
constexpr const char* kBesideExecutable = "/" TALUSFALL_DATA_BESIDE_PROGRAM;

bool holdsData(const std::string& folder) {
  struct stat status {};
  // Without the empty case, "" would become "/data" at the root of the file system.
  const std::string data = folder.empty() ? "data" : folder + "/data";
  return stat(data.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string runningExecutable() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the length. A failure gives -1
  // and so an empty path, which has no slash and drops the folder beside the program from the
  // list.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

}  // namespace

std::vector<std::string> installedDataFolders(const std::string& executablePath,
                                              const std::string& configuredFolder) {
  std::vector<std::string> folders;
  const size_t slash = executablePath.rfind('/');
  if (slash != std::string::npos) {
    folders.push_back(executablePath.substr(0, slash) + kBesideExecutable);
  }
  if (!configuredFolder.empty()) {
    folders.push_back(configuredFolder);
  }
  return folders;
}

bool enterDataFolder(const std::vector<std::string>& folders) {
  if (holdsData("")) {
    return true;
  }
  for (const std::string& folder : folders) {
    // A folder that holds data but cannot be entered is passed over for the next.
    if (holdsData(folder) && chdir(folder.c_str()) == 0) {
      return true;
    }
  }
  return false;
}

// The loaders then report each file they cannot read; this line says where
// the data was looked for.
void reportNoDataFolder(const std::vector<std::string>& folders) {
  char here[PATH_MAX];
  std::string searched = getcwd(here, sizeof here) != nullptr ? here : ".";
  for (const std::string& folder : folders) {
    searched += ", " + folder;
  }
  reportProblem("no data found", ("looked for data/ in " + searched).c_str());
}

void enterInstalledDataFolder() {
  const std::vector<std::string> folders =
      installedDataFolders(runningExecutable(), TALUSFALL_INSTALLED_DATA_DIR);
  if (!enterDataFolder(folders)) {
    reportNoDataFolder(folders);
  }
}
