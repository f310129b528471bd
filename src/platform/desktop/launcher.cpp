#include "platform/device.h"
#include "platform/exit_statuses.h"

// A desktop game just ends: there is no launcher to return to.
int handOverToLauncher() { return kSuccessStatus; }
