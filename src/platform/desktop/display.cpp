#include "platform/display.h"

#include <cstdlib>

#include "platform/desktop/data_folder.h"
#include "platform/desktop/window.h"
#include "shell/game_state.h"

void prepareDisplay() {
  enterInstalledDataFolder();
  // Sharp pixels, read at SDL_Init; a setting of the user's own wins.
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
}

void prepareWindow() {
  sizeWindowToDesktop();
  setWindowIcon();
}

// "-fullscreen" opens the game full screen: sdl12-compat shows the 320x240
// screen as large as the desktop allows, with black borders.
Uint32 displayModeFlags() { return game.fullscreenFlags; }
