// Where standard error is read (a terminal, the browser's console), the game
// says what went wrong there.

#include <cstdio>

#include "platform/device.h"
#include "platform/exit_statuses.h"

void reportProblem(const char* what, const char* reason) {
  std::fprintf(stderr, "%s%s: %s\n", kReportPrefix, what, reason);
}

int startUpFailureStatus() { return kStartUpFailedStatus; }
