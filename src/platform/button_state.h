#pragma once
// The state of the scripted and the watched buttons, shared by the three files
// of the button layer: button_script.cpp and button_watch.cpp keep it,
// buttons.cpp reads it inline on every button read. Nothing above the
// platform includes this header.

#include <array>
#include <deque>
#include <vector>

#include "platform/button_script.h"
#include "platform/button_watch.h"
#include "platform/buttons.h"

inline bool isButtonNumber(int button) { return button >= 0 && button < ButtonCount; }

struct ButtonScript {
  bool active = false;
  std::array<bool, ButtonCount> held{};
  std::deque<int> presses;
  std::deque<ButtonFrame> upcomingFrames;
  bool playingFrames = false;
  bool replacesDevice = false;
};

extern ButtonScript buttonScript;

// 1 while the script holds the button.
inline int scriptedHeld(int button) {
  return buttonScript.active && isButtonNumber(button) && buttonScript.held[button] ? 1 : 0;
}

// The script's next press, once the device has none.
inline bool nextScriptedPress(int* button) {
  if (!buttonScript.active || buttonScript.presses.empty()) {
    return false;
  }
  *button = buttonScript.presses.front();
  buttonScript.presses.pop_front();
  return true;
}

// A frame has ended: the frames played move on to the next.
inline void advanceScriptedFrames() {
  if (!buttonScript.active || !buttonScript.playingFrames) {
    return;
  }
  if (buttonScript.upcomingFrames.empty()) {
    buttonScript.held.fill(false);
    buttonScript.playingFrames = false;
    return;
  }
  applyButtonFrame(buttonScript.upcomingFrames.front());
  buttonScript.upcomingFrames.pop_front();
}

constexpr int kNotAsked = -1;

// What the game has seen of the buttons in the frame under way, while someone
// watches.
struct SeenButtons {
  ButtonFrameWatcher watcher = nullptr;
  std::array<int, ButtonCount> held{};  // kNotAsked until first read in the frame
  std::vector<int> presses;
};

extern SeenButtons seenButtons;

// A frame has ended: the watcher is told what it saw, and the next begins.
void reportSeenFrame();
