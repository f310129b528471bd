/*
 * Each function fills in a zeroed SDL event and passes it to pushEvent, the one place that queues
 * it and checks the outcome.
 */
#include "support/sdl_events.h"

#include <gtest/gtest.h>

// SDL copies the event into its queue, so a local one will do.
void pushEvent(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError(); }

void pushKey(Uint8 type, SDLKey key, SDLMod modifiers) {
  SDL_Event event{};
  event.key.type = type;
  // Any type other than SDL_KEYDOWN counts as a release.
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.mod = modifiers;
  pushEvent(event);
}

void pushJoystickButton(Uint8 type, Uint8 button, Uint8 joystick) {
  SDL_Event event{};
  // SDL's field order puts the joystick before the button, unlike the parameters here. The Uint8
  // casts are needed because braces refuse a narrowing int.
  event.jbutton = {type, joystick, button,
                   type == SDL_JOYBUTTONDOWN ? Uint8(SDL_PRESSED) : Uint8(SDL_RELEASED)};
  pushEvent(event);
}

void pushJoystickAxis(Uint8 axis, Sint16 value, Uint8 joystick) {
  SDL_Event event{};
  event.jaxis = {SDL_JOYAXISMOTION, joystick, axis, value};
  pushEvent(event);
}

void pushJoystickHat(Uint8 hat, Uint8 value, Uint8 joystick) {
  SDL_Event event{};
  event.jhat = {SDL_JOYHATMOTION, joystick, hat, value};
  pushEvent(event);
}

void pushActiveEvent(Uint8 gain, Uint8 state) {
  SDL_Event event{};
  event.active = {SDL_ACTIVEEVENT, gain, state};
  pushEvent(event);
}

void pushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  pushEvent(event);
}
