#include "platform/display.h"

// The page's canvas is the display; its data is packed into the page.
void prepareDisplay() {}
void prepareWindow() {}
Uint32 displayModeFlags() { return 0; }
