#include "platform/desktop/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/sdl2_window.h"
#include "platform/device.h"
#include "shell/game_state.h"

namespace {
// The share of the desktop's width and height the window may take, leaving
// room for panels and the window's frame.
constexpr int kDesktopSharePercent = 90;
constexpr const char* kWindowScaling = "SDL12COMPAT_WINDOW_SCALING";

// The window's size before full screen, which leaving full screen gives back.
DesktopRect windowBeforeFullScreen;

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

namespace {

// A window manager makes a full-screen window as large as the display; without
// one nobody does, so the window covers the display itself first.
void enterFullScreen() {
  if (!sdl2WindowSize(&windowBeforeFullScreen)) {
    windowBeforeFullScreen = DesktopRect{};
  }
  DesktopRect display;
  if (sdl2DisplayBounds(&display)) {
    placeSdl2Window(display);
  }
  if (SDL_WM_ToggleFullScreen(game.screen) == 0) {
    return;
  }
  game.fullscreenFlags |= SDL_FULLSCREEN;
  enlargeByWholeFactors(true);
}

// A window manager would give back the place the window had just before full
// screen (the whole display), and without one it keeps the display's size:
// the window is sized and centred again.
void leaveFullScreen() {
  if (SDL_WM_ToggleFullScreen(game.screen) == 0) {
    return;
  }
  game.fullscreenFlags &= ~SDL_FULLSCREEN;
  enlargeByWholeFactors(false);
  if (windowBeforeFullScreen.width > 0) {
    centreSdl2Window(windowBeforeFullScreen.width, windowBeforeFullScreen.height);
  }
}

}  // namespace

void toggleFullScreen() {
  if (game.screen == nullptr) {
    return;
  }
  if ((game.fullscreenFlags & SDL_FULLSCREEN) != 0) {
    leaveFullScreen();
  } else {
    enterFullScreen();
  }
}
