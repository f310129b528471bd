// On the desktop the keyboard stands in for the console's buttons; a pad on
// joystick 0, when one is plugged in, works beside it.

#include "platform/buttons.h"
#include "platform/desktop/keyboard_map.h"
#include "platform/device.h"
#include "shell/game_state.h"

bool openDevice() {
  if (SDL_NumJoysticks() > 0) {
    game.joystick = SDL_JoystickOpen(0);
  }
  return true;  // the keyboard is always there
}

void closeDevice() {
  if (SDL_JoystickOpened(0)) {
    SDL_JoystickClose(game.joystick);
  }
  game.joystick = nullptr;
}

int deviceButtonHeld(int button) {
  if (keyboardButtonHeld(SDL_GetKeyState(nullptr), button)) {
    return 1;
  }
  if (game.joystick != nullptr && SDL_JoystickGetButton(game.joystick, button) != 0) {
    return 1;
  }
  return 0;
}

bool deviceButtonPress(const SDL_Event& event, int* button) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return keyboardButton(event.key.keysym.sym, button);
    case SDL_JOYBUTTONDOWN:
      *button = event.jbutton.button;
      return true;
    case SDL_QUIT:
      // Closing the window ends the game the way EXIT does.
      game.quitRequested = 1;
      return false;
    default:
      return false;
  }
}
