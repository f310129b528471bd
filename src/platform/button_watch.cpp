/*
 * Collects the buttons read and the presses delivered during a frame, then hands them to the
 * watcher and starts afresh.
 */
#include "platform/button_watch.h"

#include "platform/button_state.h"

SeenButtons seenButtons;

namespace {

void forgetSeenButtons() {
  seenButtons.held.fill(kNotAsked);
  seenButtons.presses.clear();
}

}  // namespace

// Call only while a watcher is set, as endButtonFrame does.
void reportSeenFrame() {
  ButtonFrame frame;
  for (int button = 0; button < ButtonCount; ++button) {
    // A button not read in this frame still has kNotAsked (-1) and is left out.
    if (seenButtons.held[button] == 1) {
      frame.held.push_back(button);
    }
  }
  frame.presses.swap(seenButtons.presses);
  forgetSeenButtons();
  seenButtons.watcher(frame);
}

void watchButtonFrames(ButtonFrameWatcher watcher) {
  seenButtons.watcher = watcher;
  forgetSeenButtons();
}

uint32_t buttonsHeldSoFar() {
  uint32_t mask = 0;
  for (int button = 0; button < ButtonCount; ++button) {
    if (seenButtons.held[button] == 1) {
      // Up (0) and A (12) held together give 1 + 4096 = 4097.
      mask |= 1u << button;
    }
  }
  return mask;
}

const std::vector<int>& pressesSoFar() { return seenButtons.presses; }
