// The GP2X reports its pad and buttons as joystick 0, already numbered as the
// game expects.

#include "platform/common/joystick.h"
#include "platform/device.h"
#include "shell/game_state.h"

bool openDevice() {
  game.joystick = SDL_JoystickOpen(0);
  return game.joystick != nullptr;
}

void closeDevice() { closeJoystick(); }

int deviceButtonHeld(int button) {
  if (game.joystick == nullptr) {
    return 0;
  }
  return SDL_JoystickGetButton(game.joystick, button) != 0 ? 1 : 0;
}

// The console plays no replays: nothing but the quit request ends a game.
bool deviceAsksToStop(const SDL_Event& /*event*/) { return false; }

// The console has no window system: everything but button presses is ignored.
bool deviceButtonPress(const SDL_Event& event, int* button) {
  if (event.type != SDL_JOYBUTTONDOWN) {
    return false;
  }
  *button = event.jbutton.button;
  return true;
}

// Every press reaches the game as an event.
bool devicePolledPress(int* /*button*/) { return false; }
