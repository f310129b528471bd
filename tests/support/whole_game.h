#pragma once
// The whole program as main runs it, for tests that run it in a child process.

#include <string>
#include <vector>

#include "platform/button_script.h"
#include "support/child_process.h"

// A game that never ends would hang the test: from now on an alarm ends the
// process after a deadline.
void armGameDeadline();

// runTalusfall with the program's name alone on the command line, under the
// deadline.
int runWholeGame();

// The whole program on these words in this process (a child the test made),
// from the source tree, with the buttons scripted when some are given, under
// the deadline; 99 when SDL was still open as it returned.
int runProgramHere(std::vector<std::string> words, std::vector<ButtonFrame> buttons = {});

// The whole program on these words in a child, from the source tree so that
// it finds its data, with the buttons scripted when some are given, under the
// deadline; its status is 99 when SDL was still open as it returned.
ChildResult runProgramInChild(std::vector<std::string> words,
                              std::vector<ButtonFrame> buttons = {});
