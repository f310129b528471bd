// The signals a recording handles make one whole: every signal whose default
// is to end the process is a crash, SIGXFSZ or a stop signal, and only one of
// them. A signal added to neither list would end a recording with no end
// record; one in both would be taken twice.

#include "replay/stop_signals.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iterator>

namespace {

bool listed(const int* begin, const int* end, int signalNumber) {
  return std::find(begin, end, signalNumber) != end;
}

// Whether the signal, at its default handling, ends a child that raises it.
// One whose default stops the child (SIGTSTP, say) does not end it.
bool endsAProcessByDefault(int signalNumber) {
  const pid_t child = fork();
  if (child == 0) {
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, WUNTRACED) != child) {
    ADD_FAILURE() << "the child raising " << signalNumber << " was lost";
    return false;
  }
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == signalNumber;
}

TEST(StopSignals, EverySignalThatEndsAProcessIsACrashSIGXFSZOrAStopSignalAndOnlyOne) {
  for (int number = 1; number < SIGRTMIN; ++number) {
    if (number == SIGKILL || number == SIGSTOP) {
      continue;  // no process can handle them
    }
    const bool crash = listed(std::begin(kCrashSignals), std::end(kCrashSignals), number);
    const bool stop = listed(std::begin(kStopSignals), std::end(kStopSignals), number);
    const int handled = (crash ? 1 : 0) + (stop ? 1 : 0) + (number == SIGXFSZ ? 1 : 0);
    EXPECT_EQ(handled, endsAProcessByDefault(number) ? 1 : 0)
        << "signal " << number << ", " << strsignal(number);
  }
}

}  // namespace
