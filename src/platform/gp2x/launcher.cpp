#include <unistd.h>

#include "platform/device.h"
#include "platform/exit_statuses.h"

int handOverToLauncher() {
  // The launcher expects to start from its own directory; if it cannot be
  // entered the launcher is still tried.
  (void)chdir(TALUSFALL_LAUNCHER_DIR);
  execl(TALUSFALL_LAUNCHER_PATH, TALUSFALL_LAUNCHER_PATH, static_cast<char*>(nullptr));
  return kStartUpFailedStatus;
}
