/*
 * Forks a child whose stdout and stderr feed a pipe, which the parent drains to its end before it
 * collects the exit status.
 */
#include "support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

ChildResult runInChild(const std::function<int()>& body) {
  ChildResult result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    return result;
  }
  // Text still buffered here would be copied by the fork and written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    const int status = body();
    std::fflush(nullptr);
    _exit(status);
  }
  // While the parent holds this write end, read would never see the end of the output.
  close(pipeEnds[1]);
  char buffer[512];
  ssize_t count = 0;
  while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
    result.output.append(buffer, static_cast<size_t>(count));
  }
  close(pipeEnds[0]);
  int waitStatus = 0;
  if (pid > 0 && waitpid(pid, &waitStatus, 0) == pid && WIFEXITED(waitStatus)) {
    result.exited = true;
    result.status = WEXITSTATUS(waitStatus);
  }
  return result;
}

bool isOneLineStartingWith(const std::string& output, const std::string& prefix) {
  return output.rfind(prefix, 0) == 0 && output.size() > prefix.size() + 1 &&
         output.find('\n') == output.size() - 1;
}
