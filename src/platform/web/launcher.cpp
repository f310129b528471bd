#include "platform/device.h"
#include "platform/web/page.h"

// The page stands in for the launcher: it shows that the game has ended.
int handOverToLauncher() {
  showGameEnded();
  return 0;
}
