/*
 * Swaps the handling of the stop signals for a handler that only sets a flag, and puts the old
 * handling back on release. The list of taken signals holds just those really replaced, and a
 * second catch does nothing until a release.
 */
#include "replay/stop_signals.h"

#include <vector>

namespace {

struct TakenSignal {
  int number;
  struct sigaction previous;
};

std::vector<TakenSignal> taken;
bool caught = false;
volatile std::sig_atomic_t signalled = 0;

void noteStopSignal(int) { signalled = 1; }

void take(int number) {
  struct sigaction previous = {};
  if (sigaction(number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
    return;
  }
  struct sigaction action = {};
  action.sa_handler = noteStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  if (sigaction(number, &action, nullptr) == 0) {
    taken.push_back({number, previous});
  }
}

}  // namespace

void catchStopSignals() {
  if (caught) {
    return;
  }
  caught = true;
  // Cleared before the first handler goes in; clearing it afterwards could lose a signal.
  signalled = 0;
  taken.clear();
  for (int number : kStopSignals) {
    take(number);
  }
  // The real-time signals end a process by default too.
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    take(number);
  }
}

void releaseStopSignals() {
  for (const TakenSignal& signal : taken) {
    // A handler set since (by a library, say) is left as it is.
    struct sigaction current = {};
    if (sigaction(signal.number, nullptr, &current) == 0 && current.sa_handler == noteStopSignal) {
      sigaction(signal.number, &signal.previous, nullptr);
    }
  }
  taken.clear();
  caught = false;
}

// The flag outlives a release, until the next catch clears it.
bool stopSignalled() { return signalled != 0; }
