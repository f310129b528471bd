#pragma once
// What every screen draws with: pictures and texts onto the display.

#include <SDL.h>

#include <cstdint>

#include "screens/colour.h"

// The game's whole palette of text colours.
constexpr Colour kWhite = {255, 255, 255};
constexpr Colour kYellow = {255, 255, 0};  // the newest high-score entry
constexpr Colour kRed = {255, 0, 0};
constexpr Colour kLightRed = {255, 50, 50};
constexpr Colour kShadowBlack = {0, 0, 0};

// The whole picture with its top-left corner at (x, y); an empty member (a
// picture that did not load) draws nothing.
void drawSprite(SDL_Surface* sprite, int32_t x, int32_t y);

// One line of text in the game's font.
void drawTextIn(const char* text, int x, int y, Colour colour);
