#include "support/whole_game.h"

#include <unistd.h>

#include "shell/lifecycle.h"

namespace {
constexpr unsigned kDeadlineSeconds = 30;
}  // namespace

void armGameDeadline() { alarm(kDeadlineSeconds); }

int runWholeGame() {
  armGameDeadline();
  char name[] = "talusfall";
  char* argv[] = {name, nullptr};
  return runTalusfall(1, argv);
}
