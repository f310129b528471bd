#pragma once

#include <SDL.h>

// Draws one line of text in the game's font, its box's top-left corner at
// (x, y), in one colour (only the low 8 bits of each channel count). Without a
// font, or for a text that renders to nothing, nothing is drawn.
void drawText(SDL_Surface* target, const char* text, int x, int y, int red, int green,
              int blue);
