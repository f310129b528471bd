#pragma once

#include <cstdint>

constexpr uint32_t kFramePeriodMs = 16;

// Milliseconds to sleep so that a frame begun at frameStart lasts one period.
// The tick counter may wrap between the two readings.
uint32_t frameSleepMs(uint32_t frameStart, uint32_t now);

// Clears the display and runs the handler of the current screen: one frame
// without pacing or flipping.
void runFrame();

// Runs paced, flipped frames until a handler asks to quit.
void runFrameLoop();
