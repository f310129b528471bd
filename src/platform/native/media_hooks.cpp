// SDL's own libraries read data files, colour keys and fonts themselves.

#include <climits>

#include "platform/device.h"
#include "shell/game_state.h"

bool readFileBytes(SDL_RWops* file, const char* /*path*/, int64_t offset, Uint8* bytes, int size) {
  // SDL 1.2 seeks within what an int holds.
  const bool complete = offset <= INT_MAX &&
                        SDL_RWseek(file, static_cast<int>(offset), RW_SEEK_SET) == offset &&
                        SDL_RWread(file, bytes, 1, size) == size;
  return SDL_RWseek(file, 0, RW_SEEK_SET) == 0 && complete;
}

void closeDataFile(SDL_RWops* file) { SDL_RWclose(file); }

// The transparent colour as the display stores it: the key is compared after
// conversion, so any colour that converts to the same 16-bit value is
// transparent too. The key
// is set without run-length encoding on purpose: every sprite stays a plain
// surface whose pixels can be read at any time.
void prepareCutSprite(SDL_Surface* sprite, bool keyed) {
  if (keyed) {
    const KeyColour& key = kTransparentColour;
    SDL_SetColorKey(sprite, SDL_SRCCOLORKEY,
                    SDL_MapRGB(game.screen->format, key.red, key.green, key.blue));
  }
}

// SDL_ttf reads the file itself.
void registerFont(const char* /*path*/) {}
