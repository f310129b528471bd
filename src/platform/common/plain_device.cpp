// The console and the page are plain devices beside the desktop: their screen
// is their own (the console's 320x240, the page's canvas), opened the same way
// whatever the command line says, with no window to size or give an icon;
// they take no options and have no command line to record or play replays
// on.

#include "platform/device.h"

// Their SDL reads no settings, and their data is in the game's folder or
// packed into the page.
void prepareDevice() {}

const char* deviceIconPath() { return nullptr; }
void prepareWindow(SDL_Surface* /*icon*/) {}
void finishOpeningDisplay() {}

// The console's launcher passes only the two words the shell records; a page
// starts the game with none.
bool runDeviceOptions(int /*argc*/, char** /*argv*/, int* /*exitStatus*/) { return false; }
bool deviceRecordsReplays() { return false; }
