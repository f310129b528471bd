#pragma once
// The desktop window: enlarged to fit the screen with sharp pixels, the
// game's icon, full screen on -fullscreen and at Alt+Enter or F11, there
// enlarged by the largest whole factor the display allows, centred on black.

#include <SDL.h>

// The largest whole enlargement of the 320x240 screen that fits within 90% of
// a desktop of this size, at least 1.
int windowScaleFor(int desktopWidth, int desktopHeight);

// Before the video mode: unless the user chose an enlargement
// (SDL12COMPAT_WINDOW_SCALING), asks sdl12-compat for the one that fits the
// desktop SDL reports.
void sizeWindowToDesktop();

// Before the video mode: the window's icon, its transparent colour keyed as in
// every sprite; none when the picture could not be loaded.
void setWindowIcon(SDL_Surface* icon);

// Whether the key, with these modifiers, switches between window and full
// screen.
bool isFullScreenToggle(SDLKey key, SDLMod modifiers);

// Switches the open display between window and full screen; game.fullscreenFlags
// follows when it worked. Leaving full screen gives back the window as it was
// before, centred on its display.
void toggleFullScreen();
