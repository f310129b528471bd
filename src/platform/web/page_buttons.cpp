// In the browser the keyboard stands in for the console's buttons, with the
// key table the desktop uses too, and so do the page's touch buttons and a pad,
// with the desktop's pad table.

#include <iterator>

#include "platform/buttons.h"
#include "platform/common/joystick.h"
#include "platform/common/keyboard_map.h"
#include "platform/common/pad_buttons.h"
#include "platform/common/pad_map.h"
#include "platform/device.h"
#include "platform/unseen_pause.h"
#include "platform/web/page.h"
#include "shell/game_state.h"

namespace {

// The browser's standard gamepad layout: the pad's part at each of its
// button numbers (the triggers, 6 and 7, stand in for nothing).
constexpr int kStandardLayout[] = {
    PadSouth,  PadEast,     PadWest,     PadNorth,     PadLeftShoulder,   PadRightShoulder,
    -1,        -1,          PadBack,     PadStart,     PadLeftStickClick, PadRightStickClick,
    PadDpadUp, PadDpadDown, PadDpadLeft, PadDpadRight, PadGuide,
};

// The browser shows a pad only once one of its buttons has been pressed:
// it is looked for until then.
SDL_Joystick* browserPad() {
  if (game.joystick == nullptr) {
    game.joystick = SDL_JoystickOpen(0);
  }
  return game.joystick;
}

// The page's touch controls, by the names its markup gives them.
struct NamedButton {
  const char* name;
  int button;
};
constexpr NamedButton kTouchButtons[] = {
    {"up", ButtonUp}, {"left", ButtonLeft},     {"down", ButtonDown},   {"right", ButtonRight},
    {"a", ButtonA},   {"select", ButtonSelect}, {"start", ButtonStart},
};

}  // namespace

int padButtonAt(int deviceButton) {
  return deviceButton >= 0 && deviceButton < static_cast<int>(std::size(kStandardLayout))
             ? kStandardLayout[deviceButton]
             : -1;
}

bool openDevice() {
  teachMainRowKeys();
  for (const NamedButton& touch : kTouchButtons) {
    pageNameButton(touch.name, touch.button);
  }
  resetPad();
  // The page keeps the volume heard between visits, beside the game's own.
  pageKeepHeardVolume(game.volume);
  return true;  // the keyboard is always there
}

void closeDevice() {
  closeJoystick();
  resetPad();
}

// The browser's SDL has SDL 1.2's key-state array, indexed by key, under its
// later name.
int deviceButtonHeld(int button) {
  return keyboardButtonHeld(SDL_GetKeyboardState(nullptr), button) || pageButtonHeld(button) ||
                 padButtonHeld(button)
             ? 1
             : 0;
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

// Escape leaves a replay, as on the desktop.
bool deviceAsksToStop(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
}

// The touch buttons and the pad press outside SDL's events.
bool devicePolledPress(int* button) {
  return pagePressedButton(button) || padPolledPress(browserPad(), button);
}
