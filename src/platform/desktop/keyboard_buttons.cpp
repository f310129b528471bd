// On the desktop the keyboard stands in for the console's buttons; a pad on
// joystick 0, when one is plugged in, works beside it. The desktop alone
// records and plays back games, and Escape stops a replay.

#include "platform/buttons.h"
#include "platform/common/joystick.h"
#include "platform/common/keyboard_map.h"
#include "platform/common/pad_buttons.h"
#include "platform/common/pad_map.h"
#include "platform/desktop/window.h"
#include "platform/device.h"
#include "platform/unseen_pause.h"
#include "shell/game_state.h"

bool openDevice() {
  resetPad();
  if (SDL_NumJoysticks() > 0) {
    game.joystick = SDL_JoystickOpen(0);
  }
  return true;  // the keyboard is always there
}

void closeDevice() {
  closeJoystick();
  resetPad();
}

// The game-controller layout numbers the pad's parts as pad_map.h does.
int padButtonAt(int deviceButton) {
  return deviceButton >= 0 && deviceButton < PadButtonLimit ? deviceButton : -1;
}

namespace {

// While Alt is down, Return is the full-screen key and holds no button, so
// switching the window mid-game does not make the hero jump.
bool heldForFullScreenOnly(int button) {
  return button == ButtonB && (SDL_GetModState() & KMOD_ALT) != 0;
}

}  // namespace

int deviceButtonHeld(int button) {
  if (!heldForFullScreenOnly(button) && keyboardButtonHeld(SDL_GetKeyState(nullptr), button)) {
    return 1;
  }
  return padButtonHeld(button) ? 1 : 0;
}

bool deviceButtonPress(const SDL_Event& event, int* button) {
  switch (event.type) {
    case SDL_KEYDOWN:
      if (isFullScreenToggle(event.key.keysym.sym, event.key.keysym.mod)) {
        toggleFullScreen();
        return false;  // Alt+Enter is no press of Enter's button
      }
      return keyboardButton(event.key.keysym.sym, button);
    case SDL_ACTIVEEVENT:
      // Losing the keyboard or being minimised; the pointer leaving is not.
      if (event.active.gain == 0 && (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE))) {
        pauseWhenUnseen();
      }
      return false;
    default:
      return padEventPress(event, button);
  }
}

bool devicePolledPress(int* button) { return padPolledPress(game.joystick, button); }

bool deviceRecordsReplays() { return true; }

bool deviceAsksToStop(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE;
}
