#pragma once
// The game's pictures, cut from their strips into keyed 16-bit surfaces once at
// start-up. An empty (null) member draws nothing.

#include <SDL.h>

#include <array>

constexpr int kHeroFrameCount = 18;
constexpr int kRockFrameCount = 8;

struct SpriteSet {
  SDL_Surface* backgroundSprite = nullptr;
  SDL_Surface* exitSprite = nullptr;
  std::array<SDL_Surface*, kHeroFrameCount> heroFrames{};
  std::array<SDL_Surface*, kRockFrameCount> bigRockFrames{};
  std::array<SDL_Surface*, kRockFrameCount> mediumRockFrames{};
  std::array<SDL_Surface*, kRockFrameCount> littleRockFrames{};
};

// One BMP picture as stored, after the checks every data file gets; null, with
// the reason reported, when it cannot be loaded.
SDL_Surface* loadPicture(const char* path);

// Loads every picture under data/ into game.sprites. The display must be open:
// the transparent colour is mapped through its pixel format.
void loadSprites();

// Releases every surface of game.sprites and leaves the members empty.
void freeSprites();
