// In the browser the keyboard stands in for the console's buttons, with the
// desktop's key table.

#include "platform/common/keyboard_map.h"
#include "platform/device.h"
#include "platform/web/page.h"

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
