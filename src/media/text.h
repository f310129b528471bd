#pragma once

#include <SDL.h>

// Opens the game's font, data/pixelberry.ttf at 8 points, into game.font; it
// stays empty when the file cannot be loaded.
void loadFont();

// Draws one line of text in the game's font, its box's top-left corner at
// (x, y), in one colour (only the low 8 bits of each channel count). Without a
// font, or for a text that renders to nothing, nothing is drawn.
void drawText(SDL_Surface* target, const char* text, int x, int y, int red, int green, int blue);
