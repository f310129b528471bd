#pragma once
// SDL2's virtual joystick, reached beneath sdl12-compat: a device the whole
// way through SDL's real joystick layer, with its own button states and the
// events it sends, and no device plugged in. Classic SDL 1.2 has none.

#include <SDL.h>

struct VirtualJoystick {
  void* library = nullptr;
  void* joystick = nullptr;  // SDL2's own handle
  int (*setButton)(void*, int, Uint8) = nullptr;
  int (*setAxis)(void*, int, Sint16) = nullptr;
};

constexpr int kVirtualGameControllerType = 1;  // SDL_JOYSTICK_TYPE_GAMECONTROLLER
// A whole game controller: both sticks and both triggers, every button.
constexpr int kGameControllerAxes = 6;
constexpr int kGameControllerButtons = 21;

// Attaches one before SDL_Init, so that sdl12-compat lists it as joystick 0.
// False where SDL offers none.
bool attachVirtualJoystick(VirtualJoystick& device, int type, int axes, int buttons);

// Opens SDL2's own handle on it, once SDL is up.
bool openVirtualJoystick(VirtualJoystick& device);
