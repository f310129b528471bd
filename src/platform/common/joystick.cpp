/*
 * Closes SDL's joystick 0 when open and nulls the shared handle either way.
 */
#include "platform/common/joystick.h"

#include <SDL.h>

#include "shell/game_state.h"

void closeJoystick() {
  if (SDL_JoystickOpened(0)) {
    SDL_JoystickClose(game.joystick);
  }
  game.joystick = nullptr;
}
