#pragma once
// The SDL 2 window that sdl12-compat shows the game in, for the few things
// SDL 1.2 has no call for: whole-factor enlargement, and the window's place
// and size. Under classic SDL 1.2 there is none, and each call does nothing.

// A rectangle of the desktop, in pixels.
struct DesktopRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The window's size now. False when there is no SDL 2 window.
bool sdl2WindowSize(DesktopRect* size);

// The whole of the display the window is on. False when there is no SDL 2
// window.
bool sdl2DisplayBounds(DesktopRect* bounds);

// Moves and sizes the window (a window manager may still place it otherwise).
void placeSdl2Window(const DesktopRect& place);

// Sizes the window and centres it on its display.
void centreSdl2Window(int width, int height);

// Whether the picture is enlarged by whole factors only, centred on black,
// rather than as far as the window allows.
void enlargeByWholeFactors(bool whole);
