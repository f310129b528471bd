#pragma once
// Reading a replay file whole: plain files only, of a bounded size.

#include <string>

#include "replay/replay_format.h"

// False, with one line naming the file and saying what is wrong with it, when
// it cannot be read or is not a complete replay.
bool readReplayFile(const char* path, Replay* replay, std::string* reason);
