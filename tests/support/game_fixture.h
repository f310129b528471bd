#pragma once
// Real SDL, SDL_mixer and SDL_ttf on their dummy drivers, a fresh game state for
// every case, and buttons pressed through the platform layer's script.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screens/colour.h"

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A block of one colour in the display's format, as a stand-in picture that
  // shows exactly where it is drawn. Freed, and game.sprites emptied, when the
  // case ends.
  SDL_Surface* solidSprite(int width, int height, Colour colour);

 private:
  std::vector<SDL_Surface*> solidSprites_;
};

// Every field back to its value at process start; the display stays open.
void resetGameState();

// Opens the game's own font from the source tree into game.font.
void openGameFont();

// The 8-bit colour of one pixel of a surface (0,0,0 outside it).
SDL_Color colourAt(SDL_Surface* surface, int x, int y);
bool isColour(SDL_Surface* surface, int x, int y, Uint8 red, Uint8 green, Uint8 blue);

// Every button press waiting in the event queue and the script, in order.
std::vector<int> drainPresses();

// Every pixel of the display, row by row, to compare whole screens.
std::vector<SDL_Color> screenPixels();
bool sameScreens(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b);

// Whether the display's pixel at (x, y) is of that colour.
bool shows(int x, int y, Colour colour);

// Whether any pixel of the display's box (corners included) has the colour.
bool boxShows(int left, int top, int right, int bottom, Colour colour);

// A silent chunk that keeps playing for seconds, so that tests can see which
// sounds were started.
Mix_Chunk* makeSilentChunk();
void freeSilentChunk(Mix_Chunk* chunk);

// How many channels are playing this chunk now.
int channelsPlaying(const Mix_Chunk* chunk);

// Gives every sound member its own silent chunk. TearDown frees whatever
// sound members are left.
void loadSilentSounds();
