// In the browser the keyboard stands in for the console's buttons, with the
// desktop's key table.

#include "platform/desktop/keyboard_map.h"
#include "platform/device.h"
#include "platform/web/page.h"

// The browser's SDL has no settings to read.
void prepareDevice() {}

bool openDevice() {
  teachMainRowKeys();
  return true;  // the keyboard is always there
}

void closeDevice() {}

// The browser's SDL has SDL 1.2's key-state array, indexed by key, under its
// later name.
int deviceButtonHeld(int button) {
  return keyboardButtonHeld(SDL_GetKeyboardState(nullptr), button) ? 1 : 0;
}

// A page has no window to close: only key presses count.
bool deviceButtonPress(const SDL_Event& event, int* button) {
  return event.type == SDL_KEYDOWN && keyboardButton(event.key.keysym.sym, button);
}

// Every key reaches the game as an event.
bool devicePolledPress(int* /*button*/) { return false; }

// Replays are a desktop matter: nothing on a page stops one.
bool deviceAsksToStop(const SDL_Event& /*event*/) { return false; }
