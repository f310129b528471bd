#pragma once
// Events put into SDL's queue as the window system, the keyboard or a
// joystick would send them. A queue that refuses one is a fatal failure.

#include <SDL.h>

void pushEvent(SDL_Event event);

// A key going down (SDL_KEYDOWN) or up (SDL_KEYUP), with the modifiers held.
void pushKey(Uint8 type, SDLKey key, SDLMod modifiers = KMOD_NONE);

// A joystick's button going down (SDL_JOYBUTTONDOWN) or up (SDL_JOYBUTTONUP),
// its stick moving along an axis, its hat turning.
void pushJoystickButton(Uint8 type, Uint8 button, Uint8 joystick = 0);
void pushJoystickAxis(Uint8 axis, Sint16 value, Uint8 joystick = 0);
void pushJoystickHat(Uint8 hat, Uint8 value, Uint8 joystick = 0);

// The window gaining (gain 1) or losing (0) the keyboard, the pointer or the
// screen, as state says (SDL_APPINPUTFOCUS, SDL_APPMOUSEFOCUS, SDL_APPACTIVE).
void pushActiveEvent(Uint8 gain, Uint8 state);

// The window closed.
void pushQuit();
