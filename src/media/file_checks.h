#pragma once
// Opens data files, and looks at a data file's header before SDL's loaders
// see it, so that a broken file costs nothing: both header tests take the file
// opened from path and leave it at its start again.

#include <SDL.h>

// A data file the game goes on without, reported as "cannot load <path>:
// <reason>".
void reportLoadFailure(const char* path, const char* reason);

// Whether path is a regular file, the only kind opened
// (platform/regular_file.h); if not, reports it as one that cannot be loaded.
bool isRegularDataFile(const char* path);

// Opens a regular data file for reading, or reports why not and gives null.
SDL_RWops* openDataFile(const char* path);

// A BMP whose claimed sides are of a plausible size. The BMP reader allocates
// and clears the whole picture before it reads one pixel, so a header of a few
// bytes claiming 60000 x 60000 pixels would cost gigabytes and seconds.
bool isPlausibleBmp(SDL_RWops* file, const char* path);

// RIFF WAVE data. Given anything else the mixer guesses the format from the
// first bytes, and its VOC and AIFF readers make hundreds of megabytes out of
// a few bytes of junk, or never return.
bool isRiffWave(SDL_RWops* file, const char* path);
