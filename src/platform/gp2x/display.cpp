#include "platform/display.h"

// The console's display is its own 320x240 screen, opened the same way
// whatever the command line says; its data is in the game's folder.
void prepareDisplay() {}
void prepareWindow() {}
Uint32 displayModeFlags() { return 0; }
