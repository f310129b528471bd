#pragma once
// What a device does around opening its display: on the desktop it finds an
// installed game's data, sizes the window to the screen, gives it the icon
// and opens it full screen on "-fullscreen"; the console and the browser open
// theirs as they always have.

#include <SDL.h>

// Before SDL_Init (the settings it reads are given then).
void prepareDisplay();

// After SDL_Init, before the video mode is set.
void prepareWindow();

// The flags the display is opened with.
Uint32 displayModeFlags();
