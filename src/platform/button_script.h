#pragma once
// The seam through which tests and replays press the buttons: scripted
// buttons are reported beside the real device, or in its place.

#include <initializer_list>
#include <vector>

// What the game sees of the buttons in one frame: given to it by a script, or
// seen by it and told to a watcher.
struct ButtonFrame {
  std::vector<int> held;     // buttons held throughout the frame
  std::vector<int> presses;  // presses delivered in the frame, in order
};

// A fresh script, nothing held or pressed. While one runs, the game starts
// even without its device (the console's joystick 0).
void beginButtonScript();
void endButtonScript();

// Exactly these buttons are held until the next call.
void holdButtons(std::initializer_list<int> buttons);

// One press, delivered by the next drain of the event queue.
void pressButton(int button);

// One entry per frame: the first applies now, each later one when a frame
// ends; after the last, nothing is held.
void playButtonFrames(std::vector<ButtonFrame> frames);

// Exactly the frame's buttons are held, and its presses queued, until the next call.
void applyButtonFrame(const ButtonFrame& frame);

// For the rest of the script the device's buttons count for nothing (a replay
// stands in for the player); the desktop's Escape and the window's closing
// still end the game.
void replaceDeviceWithScript();
