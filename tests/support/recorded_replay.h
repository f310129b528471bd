#pragma once

#include <filesystem>

#include "replay/replay_format.h"

// Reads back the replay a test recorded into path, and removes the file; a
// fatal failure of the test when it cannot be read. Apart from the replays'
// bytes because the fuzzer, which links those, has no test framework.
void readRecordedReplay(const std::filesystem::path& path, Replay* replay);
