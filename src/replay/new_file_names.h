#pragma once
// The names of the new files a recording is written into before it takes the
// name asked for: ".NAME.PID-N.recording", hidden beside NAME. A NAME too long
// to leave room for the rest is cut and given a hash of the whole, so that the
// new file's name fits wherever NAME itself does.

#include <sys/types.h>

#include <string>

// The new file's name for the recorder pid's attempt-th try at name, in a
// folder whose names hold at most nameMax bytes.
std::string newFileName(const std::string& name, pid_t pid, int attempt, long nameMax);

// Removes every new file for name in the folder whose recorder is gone (a
// recorder killed outright leaves one); those of recorders still running stay.
void removeLeftOverFiles(int folder, const std::string& name, long nameMax);
