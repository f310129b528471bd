#pragma once
// Where a recording is written: a new file of its own beside the file asked
// for, which takes that file's name only once it is complete. Until then an
// older file of that name is untouched, and two games recording to one name
// each write their own. The folder is held open, so that a change of working
// folder after start-up sends neither the rename nor a removal elsewhere.

#include <sys/types.h>

#include <string>

struct RecordingFile {
  int descriptor = -1;     // the new file; -1 when there is none
  int folder = -1;         // the folder both names lie in
  std::string newName;     // within the folder
  std::string name;        // the name asked for, within the folder
  bool replacing = false;  // a file of that name was there when recording began
  dev_t replacedDevice = 0;
  ino_t replacedInode = 0;
};

// Creates the new file beside path. False, with the reason, when path is no
// plain file (a FIFO would block the game for good) or nothing can be
// created beside it.
bool createRecordingFile(const char* path, RecordingFile* file, std::string* reason);

// Whether a file of the name asked for is there now that was not when the
// recording began: another game recording to it, say.
bool nameTakenMeanwhile(const RecordingFile& file);

// Closes the new file, then gives it the name asked for; each gives 0, or
// errno when it failed. Only system calls, so a crash handler may call them.
int closeNewFile(RecordingFile& file);
int giveNewFileTheName(const RecordingFile& file);

// Closes and removes the new file; the file of the name asked for stays as it was.
void discardRecordingFile(RecordingFile& file);

// Closes the folder; the record is empty again.
void forgetRecordingFile(RecordingFile& file);
