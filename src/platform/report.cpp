/*
 * Words a load failure in one place; the device's reportProblem shows or drops it.
 */
#include "platform/report.h"

#include <string>

void reportLoadFailure(const char* path, const char* reason) {
  const std::string what = std::string("cannot load ") + path;
  reportProblem(what.c_str(), reason);
}
