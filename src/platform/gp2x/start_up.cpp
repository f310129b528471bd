#include <SDL.h>

#include "platform/device.h"

// The console has its display, sound and buttons built in: without any of
// them the game does not start.
bool startSdl() { return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) >= 0; }
