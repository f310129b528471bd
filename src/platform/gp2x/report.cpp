#include "platform/device.h"
#include "platform/exit_statuses.h"

// Nothing on the console shows standard error.
void reportProblem(const char*, const char*) {}

// A failed start-up ends quietly, as it always has on the console.
int startUpFailureStatus() { return kSuccessStatus; }
