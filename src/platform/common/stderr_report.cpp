// Where standard error is read (a terminal, the browser's console), the game
// says what went wrong there.

#include <cstdio>

#include "platform/device.h"

void reportProblem(const char* what, const char* reason) {
  std::fprintf(stderr, "talusfall: %s: %s\n", what, reason);
}

int startUpFailureStatus() { return 1; }
