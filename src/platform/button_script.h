#pragma once
// The seam through which tests and demos press the buttons: scripted buttons
// are reported beside (and on the console instead of) the real device.

#include <cstdint>
#include <initializer_list>
#include <vector>

struct ScriptedFrame {
  std::vector<int> held;     // buttons held throughout the frame
  std::vector<int> presses;  // presses delivered in the frame, in order
};

// From now on the script stands in for the device: nothing held or pressed.
void beginButtonScript();
void endButtonScript();
bool buttonScriptActive();

// Exactly these buttons are held until the next call.
void holdButtons(std::initializer_list<int> buttons);

// One press, delivered by the next drain of the event queue.
void pressButton(int button);

// One entry per frame: the first applies now, each later one when a frame
// ends; after the last, nothing is held.
void playButtonFrames(std::vector<ScriptedFrame> frames);

// Exactly the frame's buttons are held, and its presses queued, until the next call.
void applyButtonFrame(const ScriptedFrame& frame);

// For the rest of the script the device's buttons count for nothing (a replay
// stands in for the player); the desktop's Escape and the window's closing
// still end the game.
void replaceDeviceWithScript();

// Told, as each frame ends, what the game saw of the buttons in it: those it
// found held and the presses delivered to it. While someone watches, a
// button reads the same all through a frame. Null stops the watching.
using ButtonFrameWatcher = void (*)(const ScriptedFrame& seen);
void watchButtonFrames(ButtonFrameWatcher watcher);

// While someone watches: what the frame under way has seen so far, the held
// buttons as a mask (bit n for button n) and the presses. Only reads, so a
// crash handler may ask.
uint32_t buttonsHeldSoFar();
const std::vector<int>& pressesSoFar();
