#include "platform/desktop/window.h"

#include <algorithm>

#include "shell/game_state.h"

namespace {
// The share of the desktop's width and height the window may take, leaving
// room for panels and the window's frame.
constexpr int kDesktopSharePercent = 90;
}  // namespace

int windowScaleFor(int desktopWidth, int desktopHeight) {
  const int byWidth = desktopWidth * kDesktopSharePercent / 100 / kScreenWidth;
  const int byHeight = desktopHeight * kDesktopSharePercent / 100 / kScreenHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

bool isFullScreenToggle(SDLKey key, SDLMod modifiers) {
  const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
  return key == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0);
}

void toggleFullScreen() {
  if (game.screen != nullptr && SDL_WM_ToggleFullScreen(game.screen) != 0) {
    game.fullscreenFlags ^= SDL_FULLSCREEN;
  }
}
