/*
 * Draws sprites and text onto game.screen, which is looked up anew for each call.
 */
#include "screens/drawing.h"

#include "media/text.h"
#include "shell/game_state.h"

void drawSprite(SDL_Surface* sprite, int32_t x, int32_t y) {
  if (sprite == nullptr) {
    return;
  }
  // Blitting uses only the position; the zero size does not clip.
  SDL_Rect destination = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  SDL_UpperBlit(sprite, nullptr, game.screen, &destination);
}

void drawTextIn(const char* text, int x, int y, Colour colour) {
  drawText(game.screen, text, x, y, colour.red, colour.green, colour.blue);
}
