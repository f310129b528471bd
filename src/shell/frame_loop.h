#pragma once

#include <cstdint>

constexpr uint32_t kFramePeriodMs = 16;

// Milliseconds to sleep so that a frame begun at frameStart lasts one period.
// The tick counter may wrap between the two readings.
uint32_t frameSleepMs(uint32_t frameStart, uint32_t now);

// Makes the whole display black, as every frame begins.
void clearDisplay();

// Clears the display and runs the handler of the current screen: one frame
// without pacing or flipping.
void runFrame();

// Shows the finished frame; scripted buttons move on to the next one.
void presentFrame();

// Runs paced, flipped frames until a handler asks to quit.
void runFrameLoop();

// The same as fast as the machine goes, for replays watched in haste and tests;
// a frame is presented only once a period has passed since the last one shown.
void runUnpacedFrameLoop();
