#include "platform/device_options.h"

// A page starts the game with no words of its own.
ReplayRequest replayRequest;

bool runDeviceOptions(int /*argc*/, char** /*argv*/, int* /*exitStatus*/) { return false; }
