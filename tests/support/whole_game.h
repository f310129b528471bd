#pragma once
// The whole program as main runs it, for tests that run it in a child process.

// A game that never ends would hang the test: from now on an alarm ends the
// process after a deadline.
void armGameDeadline();

// runTalusfall with the program's name alone on the command line, under the
// deadline.
int runWholeGame();
