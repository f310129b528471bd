#pragma once

// The whole life of the program: start-up, the frame loop, shutdown. Returns
// the exit status (platform/exit_statuses.h); after EXIT on the console the
// launcher replaces the process instead.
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
