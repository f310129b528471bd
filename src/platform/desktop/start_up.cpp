// The desktop's start-up: it finds an installed game's data, asks for the pad
// layout and sharp pixels, quiets the sound library, sizes the window to the
// screen, gives it the icon and makes it full screen on "-fullscreen".

#include <cstdlib>

#include "platform/desktop/data_folder.h"
#include "platform/desktop/sound_library.h"
#include "platform/desktop/window.h"
#include "platform/device.h"
#include "shell/game_state.h"

void prepareDevice() {
  // Every pad SDL knows then reports one layout, the one pad_map.h maps. Both
  // settings are read at SDL_Init; a setting of the user's own wins.
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
  enterInstalledDataFolder();
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
  quietSoundLibrary();
}

const char* deviceIconPath() { return "data/icon.bmp"; }

void prepareWindow(SDL_Surface* icon) {
  sizeWindowToDesktop();
  setWindowIcon(icon);
}

// On "-fullscreen" the window, opened at its start-up size (the one leaving
// full screen gives back), goes full screen.
void finishOpeningDisplay() {
  if ((game.fullscreenFlags & SDL_FULLSCREEN) != 0) {
    game.fullscreenFlags &= ~SDL_FULLSCREEN;
    toggleFullScreen();
  }
}
