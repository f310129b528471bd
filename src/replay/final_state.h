#pragma once

#include <cstdint>
#include <string>

// The state a run ended in, on one line, as --fast prints it: frames, screen,
// level, lives, score and the high-score table.
std::string finalStateLine(uint32_t frames);
