#pragma once

// The whole life of the program: start-up, the frame loop, shutdown. Returns
// the exit status:
// - 0 after EXIT on the desktop and the page; on the console the launcher
//   replaces the process, and 1 means it could not be started;
// - when start-up fails, 1 where the device says why (the desktop, the page),
//   0 on the console, which ends in silence;
// - on the desktop, 2 for a malformed command line or a replay file that
//   cannot be read or written, 3 for a replay that ended in another state
//   than when it was recorded, and 4 for a --fast replay stopped before its
//   end.
int runTalusfall(int argc, char** argv);

// Opens SDL, the display, the buttons, the mixer and the font, and loads the
// media. False when the game cannot run (nothing is closed again then).
bool startUp(int argc, char** argv);

// The seed start-up gave srand: a recording keeps it.
unsigned startUpSeed();

// Leaves the display black.
void blankDisplay();

// Blanks the display, releases devices and media, shuts SDL down and hands the
// machine over to the launcher. Returns the exit status.
int shutDown();
