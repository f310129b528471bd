#pragma once
// Opens data files, and bounds what one may cost before SDL's loaders see it.
// Each check of a file's contents is here only because without it a file of a
// few bytes crashes a loader, hangs it or makes it take hundreds of megabytes
// (tests/whole_game/media_bad_input_test.cpp shows each); everything else
// about a file is the libraries' to judge. Both header checks take the file
// opened from path and leave it at its start again.

#include <SDL.h>

#include <cstdint>

// Every limit is far above the game's own files: the largest, the background,
// is 230 KB and costs 230 KB loaded; the sounds are 8 or 16 bits at 22050 Hz.
//
// Bytes a data file may hold, on disk or not (a sparse file of 256 MiB takes
// 4 KB of disk and over a gigabyte to load).
constexpr int64_t kMostDataFileBytes = 2 * 1024 * 1024;
// Bytes a picture may take once loaded: its width times its height times its
// bytes per pixel (a byte at least), as the BMP reader allocates it before it
// reads one pixel.
constexpr int64_t kMostPictureBytes = 2 * 1024 * 1024;
// The slowest sample rate a sound may have. The mixer converts every sound to
// its own 22050 Hz at load: a 1 Hz sound of 8 KB becomes 700 MB and takes
// seconds under sdl12-compat, and crashes classic SDL 1.2, the console's.
constexpr uint32_t kSlowestSoundRate = 8000;

// A data file the game goes on without, reported as "cannot load <path>:
// <reason>".
void reportLoadFailure(const char* path, const char* reason);

// Whether path is a regular file, the only kind opened
// (platform/regular_file.h), of at most kMostDataFileBytes; if not, reports it
// as one that cannot be loaded.
bool isRegularDataFile(const char* path);

// Opens a regular data file for reading, or reports why not and gives null.
SDL_RWops* openDataFile(const char* path);

// A BMP header whose picture costs at most kMostPictureBytes, or reports why
// not: the header alone decides what the reader allocates, so 118 bytes
// claiming 4096 x 4096 pixels of 32 bits cost 64 MB.
bool isAffordableBmp(SDL_RWops* file, const char* path);

// RIFF WAVE data whose format chunk, in the file's first bytes, gives a rate
// of at least kSlowestSoundRate; or reports why not. Given anything but RIFF
// WAVE the mixer guesses the format from the first bytes, and its VOC reader
// makes hundreds of megabytes out of a few bytes of junk and its AIFF reader
// never returns.
bool isAffordableWave(SDL_RWops* file, const char* path);
