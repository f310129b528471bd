#include "shell/command_line.h"

#include <cstring>

#include "platform/command_words.h"
#include "shell/game_state.h"

void scanCommandLine(int argc, char** argv) {
  // The program's own name is scanned too, as the console launcher may pass
  // a word in its place.
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], kFullscreenWord) == 0) {
      game.fullscreenFlags = SDL_FULLSCREEN;
    } else if (std::strcmp(argv[i], kScanlinesWord) == 0) {
      game.scanlines = 1;
    }
  }
}
