#include "platform/device_options.h"

// The console's launcher passes only the two words the shell records.
ReplayRequest replayRequest;

bool runDeviceOptions(int, char**, int*) { return false; }
