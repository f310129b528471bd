// What the page asks of the game beside the buttons: which screen it shows,
// for the cues around the canvas.

#include <emscripten.h>

#include "platform/web/page.h"
#include "shell/game_state.h"

extern "C" EMSCRIPTEN_KEEPALIVE int pageAwaitsStart() {
  return game.screenState == Intro || game.screenState == Menu ? 1 : 0;
}
