#pragma once
// Runs part of a test in a child process, for code that ends the process
// (the launcher replacing it) or must not disturb the test's own state.

#include <functional>
#include <string>

struct ChildResult {
  bool exited = false;  // false when it was killed by a signal
  int status = -1;
  std::string output;  // everything it wrote to stdout and stderr
};

ChildResult runInChild(const std::function<int()>& body);

// Whether the output is one line that starts with prefix and goes on after it
// (with a reason from a library, say).
bool isOneLineStartingWith(const std::string& output, const std::string& prefix);
