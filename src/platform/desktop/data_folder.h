#pragma once
// Where the game finds its data/: below the working directory, as it always
// has, or else in an installation's data folder, so that an installed
// game starts from any folder.

#include <string>
#include <vector>

// The installed folders to try, in order: the data folder beside the folder
// of the executable at this path (so an installed tree can be moved), then
// the one the game was configured to be installed in.
std::vector<std::string> installedDataFolders(const std::string& executablePath,
                                              const std::string& configuredFolder);

// Unless the working directory holds data/, changes into the first folder
// that does. False when none does: the working directory stays.
bool enterDataFolder(const std::vector<std::string>& folders);

// The same for the running program.
void enterInstalledDataFolder();
