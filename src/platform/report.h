#pragma once
// How the game tells what went wrong, one line each: on the desktop on
// standard error, as "talusfall: <what>: <reason>"; the console has nowhere to
// show it and stays silent.

// The one start-up failure the desktop reports: no window to play in.
constexpr const char* kCannotOpenWindow = "cannot open a window";

void reportProblem(const char* what, const char* reason);

// A data file the game goes on without: "cannot load <path>: <reason>".
void reportLoadFailure(const char* path, const char* reason);

// The exit status of a start-up that failed: 1 on the desktop, where it says
// why; 0 on the console, which ends in silence.
int startUpFailureStatus();
