#include "platform/buttons.h"

#include <SDL.h>

#include <array>
#include <deque>
#include <utility>

#include "platform/button_script.h"
#include "platform/common/unseen_pause.h"
#include "platform/device.h"
#include "shell/game_state.h"

namespace {

struct ButtonScript {
  bool active = false;
  std::array<bool, ButtonCount> held{};
  std::deque<int> presses;
  std::deque<ScriptedFrame> upcomingFrames;
  bool playingFrames = false;
  bool replacesDevice = false;
};

ButtonScript script;

constexpr int kNotAsked = -1;

// What the game has seen of the buttons in the frame under way.
struct SeenButtons {
  std::array<int, ButtonCount> held;  // kNotAsked until first read in the frame
  std::vector<int> presses;
};

ButtonFrameWatcher watcher = nullptr;
SeenButtons seen;

void forgetSeenButtons() {
  seen.held.fill(kNotAsked);
  seen.presses.clear();
}

bool isButtonNumber(int button) { return button >= 0 && button < ButtonCount; }

int scriptedHeld(int button) {
  return script.active && isButtonNumber(button) && script.held[button] ? 1 : 0;
}

// A replay stands in for the player and the window alike: it already holds
// the Start of any pause the window caused while it was recorded.
int heldNow(int button) {
  if (script.replacesDevice) {
    return scriptedHeld(button);
  }
  const int held = scriptedHeld(button) != 0 ? 1 : deviceButtonHeld(button);
  return unseenPauseReading(button, held);
}

bool nextPress(int* button) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      // Closing the window (or, on the console, SIGTERM or SIGINT) ends the
      // game the way EXIT does.
      game.quitRequested = 1;
    } else if (script.replacesDevice) {
      // The device's presses count for nothing, but its own keys (full
      // screen and back) still act.
      int ignored = 0;
      if (deviceAsksToStop(event)) {
        game.quitRequested = 1;
      } else {
        deviceButtonPress(event, &ignored);
      }
    } else if (deviceButtonPress(event, button)) {
      return true;
    }
  }
  if (!script.replacesDevice && devicePolledPress(button)) {
    return true;
  }
  if (script.active && !script.presses.empty()) {
    *button = script.presses.front();
    script.presses.pop_front();
    return true;
  }
  return false;
}

void reportSeenFrame() {
  ScriptedFrame frame;
  for (int button = 0; button < ButtonCount; ++button) {
    if (seen.held[button] == 1) {
      frame.held.push_back(button);
    }
  }
  frame.presses.swap(seen.presses);
  forgetSeenButtons();
  watcher(frame);
}

void advanceScriptedFrames() {
  if (!script.active || !script.playingFrames) {
    return;
  }
  if (script.upcomingFrames.empty()) {
    script.held.fill(false);
    script.playingFrames = false;
    return;
  }
  applyButtonFrame(script.upcomingFrames.front());
  script.upcomingFrames.pop_front();
}

}  // namespace

bool openButtons() { return openDevice() || script.active; }

void closeButtons() { closeDevice(); }

int buttonHeld(int button) {
  if (watcher == nullptr || !isButtonNumber(button)) {
    return heldNow(button);
  }
  if (seen.held[button] == kNotAsked) {
    seen.held[button] = heldNow(button);
  }
  return seen.held[button];
}

bool nextButtonPress(int* button) {
  if (!nextPress(button)) {
    return false;
  }
  if (watcher != nullptr) {
    seen.presses.push_back(*button);
  }
  return true;
}

void discardPendingEvents() {
  int ignored = 0;
  while (nextButtonPress(&ignored)) {
  }
}

void endButtonFrame() {
  if (watcher != nullptr) {
    reportSeenFrame();
  }
  endUnseenPauseFrame();
  advanceScriptedFrames();
}

void beginButtonScript() {
  script = ButtonScript{};
  script.active = true;
  cancelUnseenPause();
}

void endButtonScript() {
  script = ButtonScript{};
  cancelUnseenPause();
}

bool buttonScriptActive() { return script.active; }

void holdButtons(std::initializer_list<int> buttons) {
  script.held.fill(false);
  for (int button : buttons) {
    if (isButtonNumber(button)) {
      script.held[button] = true;
    }
  }
}

void pressButton(int button) { script.presses.push_back(button); }

void playButtonFrames(std::vector<ScriptedFrame> frames) {
  script.upcomingFrames.assign(std::make_move_iterator(frames.begin()),
                               std::make_move_iterator(frames.end()));
  script.playingFrames = true;
  advanceScriptedFrames();
}

void applyButtonFrame(const ScriptedFrame& frame) {
  script.held.fill(false);
  for (int button : frame.held) {
    if (isButtonNumber(button)) {
      script.held[button] = true;
    }
  }
  script.presses.insert(script.presses.end(), frame.presses.begin(), frame.presses.end());
}

void replaceDeviceWithScript() { script.replacesDevice = true; }

void watchButtonFrames(ButtonFrameWatcher newWatcher) {
  watcher = newWatcher;
  forgetSeenButtons();
}

uint32_t buttonsHeldSoFar() {
  uint32_t mask = 0;
  for (int button = 0; button < ButtonCount; ++button) {
    if (seen.held[button] == 1) {
      mask |= 1u << button;
    }
  }
  return mask;
}

const std::vector<int>& pressesSoFar() { return seen.presses; }
