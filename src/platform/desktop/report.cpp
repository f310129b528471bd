/*
 * Writes problems to standard error and gives failed start-ups status 1.
 */
#include "platform/report.h"

#include <cstdio>

void reportProblem(const char* what, const char* reason) {
  std::fprintf(stderr, "talusfall: %s: %s\n", what, reason);
}

int startUpFailureStatus() { return 1; }
