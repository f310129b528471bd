#pragma once
// Where a recording is written: a new file of its own beside the file asked
// for, which takes that file's name only once it is complete. Until then an
// older file of that name is untouched, and two games recording to one name
// each write their own. The folder is held open, so that a change of working
// folder after start-up sends neither the rename nor a removal elsewhere.
//
// A symbolic link is followed to the file it names (made there when it is not
// yet), and the link stays. A file replaced keeps its mode and, where the
// player may set them, its owner and group; one with other names (hard links)
// is written in place once the recording is whole, so that every name sees it.

#include <sys/types.h>

#include <string>

struct RecordingFile {
  int descriptor = -1;     // the new file; -1 when there is none
  int folder = -1;         // the folder both names lie in
  std::string newName;     // within the folder
  std::string name;        // the name asked for, within the folder
  bool replacing = false;  // a file of that name was there when recording began
  mode_t replacedMode = 0;
  uid_t replacedOwner = 0;
  gid_t replacedGroup = 0;
  int inPlace = -1;  // the file replaced, open for writing when it has other names
};

// Creates the new file beside path, once the new files left by recorders that
// are gone are removed. False, with the reason, when path is no plain file (a
// FIFO would block the game for good), is a file the recording must not
// replace, or nothing can be created beside it: a symbolic link that another
// user made in a folder anyone may write to (the kernel's protected_symlinks
// rule), or a link in a loop; a file with other names that cannot be written
// in place.
bool createRecordingFile(const char* path, RecordingFile* file, std::string* reason);

// Closes the new file, giving it the owner and mode of the file it replaces;
// then gives it the name asked for: renamed over it, or written into it in
// place (and removed). Each gives 0, or errno when it failed. Only system
// calls, so a crash handler may call them.
int closeNewFile(RecordingFile& file);
int giveNewFileTheName(const RecordingFile& file);

// Whether the folder was removed while the recording was made, the new file in it.
bool folderRemoved(const RecordingFile& file);

// Closes and removes the new file; the file of the name asked for stays as it was.
void discardRecordingFile(RecordingFile& file);

// Closes the folder; the record is empty again.
void forgetRecordingFile(RecordingFile& file);
