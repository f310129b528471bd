#pragma once
// Opens data files, and bounds what one may cost before SDL's loaders see it.
// A loader allocates what a file's header claims, so each header is read for
// what the file will take once loaded and converted, and only a file that
// would take more than the console can spare is refused; beside that, only
// what would crash or hang a loader (tests/whole_game/media_bad_input_test.cpp
// shows each). Everything else about a file is the libraries' to judge. Both
// header checks take the file opened from path and leave it at its start again.

#include <SDL.h>

#include <cstdint>

// The bounds hold the game's peak within half of the console's 64 MB, leaving
// the rest to its system; the game itself peaks at 15 MB. The peaks named are
// the real game's on this machine under sdl12-compat, with /usr/bin/time -v;
// under classic SDL 1.2, the console's, they are lower. The game's own files
// are far below the bounds: the largest, the background, takes 230 KB loaded,
// and every sound less than 70 KB.
//
// Bytes a picture may take loaded: its rows, each padded to four bytes, of a
// byte a pixel at least, as the BMP reader allocates them before it reads one
// pixel. One picture is held at a time, while its sprites are cut; one at the
// bound (2048 x 2048 pixels of 32 bits) makes the game peak at 32 MB.
constexpr int64_t kMostPictureBytes = 16 * 1024 * 1024;
// Bytes a sound may take loaded: its samples as SDL decodes them and again at
// the mixer's rate and format, both held while the mixer converts. The mixer
// keeps up to 2.5 times that for good, and all six sounds are kept: six at
// the bound (8-bit mono at 8000 Hz, 87 KB of samples each) make the game peak
// at 31 MB. The bound is 8 s of 16-bit mono at 22050 Hz, as the game's own
// sounds are, or 4 s of 16-bit stereo at 44100 Hz.
constexpr int64_t kMostSoundBytes = 1024 * 1024;
// The chunks among which a sound's format and samples must be. Writers put
// notes before the samples, a few chunks of any length (a Broadcast WAV's
// bext of 602 bytes before its format, say); the bound keeps the search short.
constexpr int kMostChunksSearched = 64;
// The conversion steps classic SDL 1.2, the console's, has room for in its
// record of them: a tenth overwrites the record's count and crashes it.
constexpr int kMostConversionSteps = 9;

// A data file the game goes on without, reported as "cannot load <path>:
// <reason>".
void reportLoadFailure(const char* path, const char* reason);

// Whether path is a regular file, the only kind opened
// (platform/regular_file.h); if not, reports it as one that cannot be loaded.
// Its size costs nothing by itself: each loader reads what its header names.
bool isRegularDataFile(const char* path);

// Opens a regular data file for reading, or reports why not and gives null.
SDL_RWops* openDataFile(const char* path);

// A BMP header whose picture takes at most kMostPictureBytes loaded, or
// reports why not: 118 bytes claiming 4096 x 4096 pixels of 32 bits cost
// 64 MB.
bool isAffordableBmp(SDL_RWops* file, const char* path);

// A sound as its format chunk describes it.
struct SoundFormat {
  uint16_t encoding;  // 1 PCM, 2 and 0x11 ADPCM, 6 A-law, 7 mu-law, ...
  uint16_t channels;
  uint32_t rate;
  uint16_t bitsPerSample;
};

// What a sound whose samples claim sampleBytes takes loaded and converted
// (see kMostSoundBytes). A claim longer than the file counts whole: SDL
// allocates what the claim says before it reads.
int64_t soundBytesLoaded(const SoundFormat& format, uint32_t sampleBytes);

// The steps classic SDL 1.2 chains to convert such a sound to the mixer's
// format, or more than kMostConversionSteps where its chain never ends.
int classicConversionSteps(const SoundFormat& format);

// RIFF WAVE data with its format and samples among its first
// kMostChunksSearched chunks,
// which classic SDL 1.2 can convert and which takes at most kMostSoundBytes
// loaded; or reports why not. Given anything but RIFF WAVE the mixer guesses
// the format from the first bytes, and its VOC reader makes hundreds of
// megabytes out of a few bytes of junk and its AIFF reader never returns.
bool isAffordableWave(SDL_RWops* file, const char* path);
