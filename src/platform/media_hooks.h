#pragma once
// Where the media code leaves a step to the platform: SDL's own libraries on
// the desktop and the console, the browser's stand-ins for them on the web.

#include <SDL.h>

// Reads the first bytes of the data file at path, already opened as file, and
// leaves the file at its start again. False when it is shorter than size.
bool readFileStart(SDL_RWops* file, const char* path, Uint8* bytes, int size);

// Closes a data file that no loader took over.
void closeDataFile(SDL_RWops* file);

// Gives a sprite just cut from its picture its final form; a keyed sprite
// shows the magenta of its picture as transparent.
void prepareCutSprite(SDL_Surface* sprite, bool keyed);

// Makes the font file at path known under the name that TTF_OpenFont is given
// (the path itself), before it is opened.
void registerFont(const char* path);
