#pragma once
// Data files made by the tests themselves: a scratch working directory with a
// data/ folder for the loaders to read, pictures saved as BMP and sounds
// written as WAV.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct Rgb {
  Uint8 red;
  Uint8 green;
  Uint8 blue;
};

// A fresh directory under the system's temporary folder holding an empty
// data/; it is removed with everything in it when the record goes.
struct ScratchDataDir {
  ScratchDataDir();
  ~ScratchDataDir();
  ScratchDataDir(const ScratchDataDir&) = delete;
  ScratchDataDir& operator=(const ScratchDataDir&) = delete;

  // Where data/<name> lies.
  std::string dataFile(const std::string& name) const;

  // Runs the loader with this directory as the working directory, as the game
  // runs from its own, and returns to the previous one after.
  void runLoader(void (*loader)()) const;

  std::string root;
};

void writeBytes(const std::string& path, const Bytes& bytes);
Bytes readBytes(const std::string& path);

// Little-endian fields and plain text, as RIFF and BMP headers hold them.
void appendLittleEndian(Bytes& bytes, uint32_t value, int byteCount);
void appendText(Bytes& bytes, const char* text);

// A 24-bit picture filled with one colour; the caller frees it.
SDL_Surface* makePicture(int width, int height, Rgb colour);
void fillRect(SDL_Surface* surface, int x, int y, int width, int height, Rgb colour);
void setPixel(SDL_Surface* surface, int x, int y, Rgb colour);

// The picture as the bytes of a BMP file; frees it.
Bytes pictureFileBytes(SDL_Surface* picture);
// Saves the picture as a BMP file and frees it.
void savePicture(SDL_Surface* picture, const std::string& path);

// Whether every pixel of the surface is black.
bool isAllBlack(SDL_Surface* surface);

// A WAV file of 16-bit mono samples at 22050 Hz, a quiet saw tone.
Bytes waveBytes(int sampleCount);
