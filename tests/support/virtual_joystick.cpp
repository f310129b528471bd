#include "support/virtual_joystick.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {
constexpr Uint8 kFirstSdl12CompatPatch = 50;  // classic SDL ends at 1.2.15
}  // namespace

bool attachVirtualJoystick(VirtualJoystick& device, int type, int axes, int buttons) {
  if (SDL_Linked_Version()->patch < kFirstSdl12CompatPatch) {
    return false;  // classic SDL does not see SDL2's devices, though SDL2 may be loaded
  }
  // The dummy window never has the focus, and SDL2 drops joystick input without it.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  // Only the SDL2 that sdl12-compat has loaded already: a static binary has none.
  device.library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (device.library == nullptr) {
    return false;
  }
  auto attach = reinterpret_cast<int (*)(int, int, int, int)>(
      dlsym(device.library, "SDL_JoystickAttachVirtual"));
  device.setButton = reinterpret_cast<int (*)(void*, int, Uint8)>(
      dlsym(device.library, "SDL_JoystickSetVirtualButton"));
  device.setAxis = reinterpret_cast<int (*)(void*, int, Sint16)>(
      dlsym(device.library, "SDL_JoystickSetVirtualAxis"));
  return attach != nullptr && device.setButton != nullptr && device.setAxis != nullptr &&
         attach(type, axes, buttons, 0) == 0;
}

bool openVirtualJoystick(VirtualJoystick& device) {
  auto open = reinterpret_cast<void* (*)(int)>(dlsym(device.library, "SDL_JoystickOpen"));
  device.joystick = open != nullptr ? open(0) : nullptr;
  return device.joystick != nullptr;
}
