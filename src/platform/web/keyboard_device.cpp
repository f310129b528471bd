// In the browser the keyboard stands in for the console's buttons, with the
// key table the desktop uses too, and so do the page's touch buttons and a pad.

#include "platform/common/keyboard_map.h"
#include "platform/common/unseen_pause.h"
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
  return keyboardButtonHeld(SDL_GetKeyboardState(nullptr), button) || pageButtonHeld(button) ? 1 : 0;
}

namespace {

// The tab hidden or the page's window no longer in front.
bool outOfSight(const SDL_Event& event) {
  return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                                           event.window.event == SDL_WINDOWEVENT_FOCUS_LOST);
}

}  // namespace

// A page has no window to close: key presses count, and a page out of sight
// pauses the game.
bool deviceButtonPress(const SDL_Event& event, int* button) {
  if (outOfSight(event)) {
    pauseWhenUnseen();
    return false;
  }
  return event.type == SDL_KEYDOWN && keyboardButton(event.key.keysym.sym, button);
}

// The touch buttons press outside SDL's events.
bool devicePolledPress(int* button) { return pagePressedButton(button); }
