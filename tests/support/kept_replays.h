#pragma once
// The findings of the soak and the fuzzer kept under tests/whole_game/replays/:
// NAME.replay beside NAME.state, the final line it must reach.

#include <string>
#include <vector>

// The names, sorted.
std::vector<std::string> keptReplayNames();

std::string keptReplayPath(const std::string& name);

// The first line of NAME.state; empty when it is missing.
std::string keptReplayFinalLine(const std::string& name);

// The name as a test's name may hold it.
std::string keptReplayTestName(const std::string& name);
