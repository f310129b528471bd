#include "platform/buttons.h"

#include <SDL.h>

#include "platform/button_state.h"
#include "platform/device.h"
#include "platform/unseen_pause.h"
#include "shell/game_state.h"

namespace {

// A replay stands in for the player and the window alike: it already holds
// the Start of any pause the window caused while it was recorded.
int heldNow(int button) {
  if (buttonScript.replacesDevice) {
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
    } else if (buttonScript.replacesDevice) {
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
  if (!buttonScript.replacesDevice && devicePolledPress(button)) {
    return true;
  }
  return nextScriptedPress(button);
}

}  // namespace

bool openButtons() { return openDevice() || buttonScript.active; }

void closeButtons() { closeDevice(); }

int buttonHeld(int button) {
  if (seenButtons.watcher == nullptr || !isButtonNumber(button)) {
    return heldNow(button);
  }
  if (seenButtons.held[button] == kNotAsked) {
    seenButtons.held[button] = heldNow(button);
  }
  return seenButtons.held[button];
}

bool nextButtonPress(int* button) {
  if (!nextPress(button)) {
    return false;
  }
  if (seenButtons.watcher != nullptr) {
    seenButtons.presses.push_back(*button);
  }
  return true;
}

void discardPendingEvents() {
  int ignored = 0;
  while (nextButtonPress(&ignored)) {
  }
}

void endButtonFrame() {
  if (seenButtons.watcher != nullptr) {
    reportSeenFrame();
  }
  endUnseenPauseFrame();
  advanceScriptedFrames();
}
