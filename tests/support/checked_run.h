#pragma once
// Whole runs of the game, from the intro to EXIT, through the real frame
// dispatch with scripted buttons, checked after every frame and recorded as a
// replay, so that whatever goes wrong can be written out and watched.

#include <string>

#include "platform/button_script.h"

// Starts SDL on its dummy drivers with the game's own data (read from the
// source tree) as the program's start-up does. False when it cannot.
bool openGameForRuns();
// Closes what openGameForRuns opened, SDL and its sound thread with it (which
// a forked child could never join); again at exit.
void closeGameForRuns();

// The game as the program has just started it, media kept: rand seeded with
// seed, the buttons scripted in place of the device.
void resetGameToStart(unsigned seed);

// The same, with a recording into memory begun.
void beginCheckedRun(unsigned seed);

// One frame with these buttons. Empty when every invariant holds afterwards,
// else what broke.
std::string playCheckedFrame(const ButtonFrame& buttons);

// Ends the recording and writes it as a replay file named name.replay in the
// findings folder (TALUSFALL_FINDINGS_DIR, else build/findings). Gives its path.
std::string writeFinding(const std::string& name);

// Ends the recording and drops it.
void endCheckedRun();
