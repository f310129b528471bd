#include "platform/device_options.h"

// A page starts the game with no words of its own.
bool runDeviceOptions(int /*argc*/, char** /*argv*/, int* /*exitStatus*/) { return false; }
