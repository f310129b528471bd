#include "platform/desktop/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/device.h"
#include "shell/game_state.h"

namespace {
// The share of the desktop's width and height the window may take, leaving
// room for panels and the window's frame.
constexpr int kDesktopSharePercent = 90;
constexpr const char* kWindowScaling = "SDL12COMPAT_WINDOW_SCALING";
}  // namespace

int windowScaleFor(int desktopWidth, int desktopHeight) {
  const int byWidth = desktopWidth * kDesktopSharePercent / 100 / kScreenWidth;
  const int byHeight = desktopHeight * kDesktopSharePercent / 100 / kScreenHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

void sizeWindowToDesktop() {
  const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
  if (std::getenv(kWindowScaling) != nullptr || desktop == nullptr) {
    return;
  }
  char factor[16];
  std::snprintf(factor, sizeof factor, "%d",
                windowScaleFor(desktop->current_w, desktop->current_h));
  setenv(kWindowScaling, factor, 0);
}

void setWindowIcon(SDL_Surface* icon) {
  if (icon == nullptr) {
    return;
  }
  const KeyColour& key = kTransparentColour;
  SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, key.red, key.green, key.blue));
  SDL_WM_SetIcon(icon, nullptr);
}

bool isFullScreenToggle(SDLKey key, SDLMod modifiers) {
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  return key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0);
}

// Leaving full screen opens the window afresh, so that it is sized as at
// start-up (sdl12-compat sizes only the window it opens; one opened full
// screen would come back at 320x240).
void toggleFullScreen() {
  if (game.screen == nullptr) {
    return;
  }
  if ((game.fullscreenFlags & SDL_FULLSCREEN) == 0) {
    if (SDL_WM_ToggleFullScreen(game.screen) != 0) {
      game.fullscreenFlags |= SDL_FULLSCREEN;
    }
    return;
  }
  SDL_Surface* window =
      SDL_SetVideoMode(game.screen->w, game.screen->h, game.screen->format->BitsPerPixel,
                       game.screen->flags & ~SDL_FULLSCREEN);
  if (window != nullptr) {
    game.screen = window;
    game.fullscreenFlags &= ~SDL_FULLSCREEN;
  }
}
