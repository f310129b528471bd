#pragma once
// Watching what the game sees of the buttons, frame by frame, for recording.

#include <cstdint>
#include <vector>

#include "platform/button_script.h"

// Told, as each frame ends, what the game saw of the buttons in it: those it
// found held and the presses delivered to it. While someone watches, a
// button reads the same all through a frame. Null stops the watching.
using ButtonFrameWatcher = void (*)(const ButtonFrame& seen);
void watchButtonFrames(ButtonFrameWatcher watcher);

// While someone watches: what the frame under way has seen so far, the held
// buttons as a mask (bit n for button n) and the presses. Only reads, so a
// crash handler may ask.
uint32_t buttonsHeldSoFar();
const std::vector<int>& pressesSoFar();
