/*
 * Opens one shared font into game.font and draws each line by rendering it to a temporary surface,
 * blitting that onto the target and freeing it. A failed load leaves the font null, which turns
 * drawing into a no-op.
 */
#include "media/text.h"

#include <SDL_ttf.h>

#include "media/file_checks.h"
#include "platform/device.h"
#include "shell/game_state.h"

namespace {
constexpr const char* kFontPath = "data/pixelberry.ttf";
constexpr int kFontPointSize = 8;  // one font pixel per screen pixel
}  // namespace

void loadFont() {
  if (!isRegularDataFile(kFontPath)) {
    return;
  }
  registerFont(kFontPath);
  game.font = TTF_OpenFont(kFontPath, kFontPointSize);
  if (game.font == nullptr) {
    reportLoadFailure(kFontPath, TTF_GetError());
  }
}

void drawText(SDL_Surface* target, const char* text, int x, int y, int red, int green, int blue) {
  if (game.font == nullptr) {
    return;
  }
  const SDL_Color colour = {static_cast<Uint8>(red), static_cast<Uint8>(green),
                            static_cast<Uint8>(blue), 0};
  SDL_Surface* rendered = TTF_RenderText_Blended(game.font, text, colour);
  if (rendered == nullptr) {
    return;
  }
  // The blit takes only the position from this rectangle; the size comes from the rendered
  // surface.
  SDL_Rect destination = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_UpperBlit(rendered, nullptr, target, &destination);
  SDL_FreeSurface(rendered);
}
