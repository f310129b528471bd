// The desktop window: its enlargement for a desktop size, and the keys that
// switch between window and full screen.

#include "platform/desktop/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "media/sprites.h"
#include "platform/buttons.h"
#include "platform/device.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/sdl_events.h"

namespace {

TEST(WindowScale, TheLargestWholeFactorWithinNinetyPercentOfTheDesktop) {
  struct Case {
    int width;
    int height;
    int scale;
  };
  const Case cases[] = {
      {1280, 1024, 3}, {1920, 1080, 4}, {2560, 1440, 5}, {3840, 2160, 8},
      {1024, 768, 2},  {1366, 768, 2},  {640, 480, 1},   {3200, 2400, 9},  // exactly 90% still fits
      {3199, 2400, 8}, {7680, 600, 2},                 // the narrower side rules
      {320, 240, 1},   {0, 0, 1},       {-5, 100, 1},  // at least 1, even for no desktop
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowScaleFor(c.width, c.height), c.scale) << c.width << "x" << c.height;
  }
}

TEST(WindowScale, AskedOfSdl12CompatForTheDesktopUnlessTheUserChose) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  unsetenv("SDL12COMPAT_WINDOW_SCALING");
  sizeWindowToDesktop();
  const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
  ASSERT_NE(getenv("SDL12COMPAT_WINDOW_SCALING"), nullptr);
  EXPECT_EQ(std::atoi(getenv("SDL12COMPAT_WINDOW_SCALING")),
            windowScaleFor(desktop->current_w, desktop->current_h));
  setenv("SDL12COMPAT_WINDOW_SCALING", "1.5", 1);
  sizeWindowToDesktop();
  EXPECT_STREQ(getenv("SDL12COMPAT_WINDOW_SCALING"), "1.5");
  unsetenv("SDL12COMPAT_WINDOW_SCALING");
  SDL_Quit();
}

class FullScreenKeys : public GameTest {};

// Whether the display's driver switches to full screen at all: sdl12-compat's
// dummy driver does, classic SDL 1.2's dummy driver has no full screen (its
// switch reports failure and the game stays in its window).
bool driverSwitchesFullScreen() {
  if (SDL_WM_ToggleFullScreen(game.screen) == 0) {
    return false;
  }
  SDL_WM_ToggleFullScreen(game.screen);  // back to the window
  return true;
}

TEST_F(FullScreenKeys, AltEnterAndF11SwitchAndPressNoButton) {
  EXPECT_TRUE(isFullScreenToggle(SDLK_F11, KMOD_NONE));
  EXPECT_TRUE(isFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(isFullScreenToggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(isFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(isFullScreenToggle(SDLK_RETURN, KMOD_LCTRL));
  EXPECT_FALSE(isFullScreenToggle(SDLK_F10, KMOD_LALT));

  const Uint32 fullScreen = driverSwitchesFullScreen() ? SDL_FULLSCREEN : 0;
  SDL_Surface* const gameScreen = game.screen;
  pushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  EXPECT_TRUE(drainPresses().empty());
  EXPECT_EQ(game.fullscreenFlags, fullScreen);
  EXPECT_EQ(game.screen->flags & SDL_FULLSCREEN, fullScreen);
  pushKey(SDL_KEYDOWN, SDLK_F11);
  pushKey(SDL_KEYDOWN, SDLK_RETURN);  // Enter alone is still the B button
  EXPECT_EQ(drainPresses(), std::vector<int>{ButtonB});
  EXPECT_EQ(game.fullscreenFlags, 0u);
  EXPECT_EQ(game.screen->flags & SDL_FULLSCREEN, 0u);
  // The game draws on the same 320x240 surface all along, whatever shows it.
  EXPECT_EQ(game.screen, gameScreen);
  EXPECT_EQ(game.screen->w, kScreenWidth);
  EXPECT_EQ(game.screen->h, kScreenHeight);
  EXPECT_EQ(game.screen->format->BitsPerPixel, 16);
}

// Sharp pixels in the enlarged window and full screen, unless the user chose
// otherwise: sdl12-compat reads the setting at SDL_Init.
TEST(WindowScale, SharpPixelsAreAskedForUnlessTheUserChose) {
  unsetenv("SDL12COMPAT_SCALE_METHOD");
  prepareDevice();
  EXPECT_STREQ(getenv("SDL12COMPAT_SCALE_METHOD"), "nearest");
  setenv("SDL12COMPAT_SCALE_METHOD", "linear", 1);
  prepareDevice();
  EXPECT_STREQ(getenv("SDL12COMPAT_SCALE_METHOD"), "linear");
  unsetenv("SDL12COMPAT_SCALE_METHOD");
}

class WindowIcon : public GameTest {};

// The icon's background is magenta, as in every picture of the game, and the
// window is given it as the transparent colour.
TEST_F(WindowIcon, ItsMagentaBackgroundIsTransparent) {
  SDL_Surface* icon = loadPicture("data/icon.bmp");
  ASSERT_NE(icon, nullptr);
  SDL_Surface* readable =
      SDL_CreateRGBSurface(SDL_SWSURFACE, icon->w, icon->h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  SDL_BlitSurface(icon, nullptr, readable, nullptr);
  const bool magentaCorner = isColour(readable, 0, 0, 255, 0, 255);
  SDL_FreeSurface(readable);
  ASSERT_TRUE(magentaCorner) << "the icon's corner is its background";
  setWindowIcon(icon);
  EXPECT_NE(icon->flags & SDL_SRCCOLORKEY, 0u);
  EXPECT_EQ(icon->format->colorkey, SDL_MapRGB(icon->format, 255, 0, 255));
  SDL_FreeSurface(icon);
}

}  // namespace
