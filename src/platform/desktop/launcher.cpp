#include "platform/device.h"

// A desktop game just ends: there is no launcher to return to.
int handOverToLauncher() { return 0; }
