// On the desktop the keyboard stands in for the console's buttons; a pad on
// joystick 0, when one is plugged in, works beside it.

#include <iterator>

#include "platform/buttons.h"
#include "platform/device.h"
#include "shell/game_state.h"

namespace {

struct KeyBinding {
  SDLKey key;
  int button;
};

constexpr KeyBinding kKeyBindings[] = {
    {SDLK_UP, ButtonUp},
    {SDLK_LEFT, ButtonLeft},
    {SDLK_DOWN, ButtonDown},
    {SDLK_RIGHT, ButtonRight},
    {SDLK_ESCAPE, ButtonStart},
    {SDLK_p, ButtonStart},
    {SDLK_BACKSPACE, ButtonSelect},
    {SDLK_SPACE, ButtonA},
    {SDLK_RETURN, ButtonB},
    {SDLK_z, ButtonX},
    {SDLK_x, ButtonY},
    {SDLK_PLUS, ButtonVolumeUp},
    {SDLK_EQUALS, ButtonVolumeUp},  // the unshifted '+' key
    {SDLK_KP_PLUS, ButtonVolumeUp},
    {SDLK_MINUS, ButtonVolumeDown},
    {SDLK_KP_MINUS, ButtonVolumeDown},
};

bool keyButton(SDLKey key, int* button) {
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.key == key) {
      *button = binding.button;
      return true;
    }
  }
  return false;
}

bool keyHeldFor(int button) {
  const Uint8* keys = SDL_GetKeyState(nullptr);
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.button == button && keys[binding.key] != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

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
  if (keyHeldFor(button)) {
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
      return keyButton(event.key.keysym.sym, button);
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
