// Start-up where the game is drawn for a player to see, in the desktop's
// window or on the page's canvas, rather than on a screen of its own.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/device.h"

namespace {

constexpr int kDriverNameSize = 32;

// Drivers that SDL falls back on when it finds no display: sdl12-compat's
// show nothing, classic SDL's draw letters in the terminal. None is a window.
constexpr const char* kInvisibleDrivers[] = {"dummy", "offscreen", "caca", "aalib"};

bool driverChosenByUser() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  return chosen != nullptr && chosen[0] != '\0';
}

bool driverIsInvisible() {
  char name[kDriverNameSize] = "";
  SDL_VideoDriverName(name, sizeof name);
  for (const char* invisible : kInvisibleDrivers) {
    if (std::strcmp(name, invisible) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Only the display is needed: the keyboard plays without a pad, and the sound
// is opened, or found missing, with the mixer.
bool startSdl() {
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  // Older SDL2s (Debian 11's 2.0.14) fail here where newer ones fall back on
  // an invisible driver: both mean no display, unless the user chose one.
  if (!started && driverChosenByUser()) {
    reportProblem(kCannotOpenWindow, SDL_GetError());
    return false;
  }
  // A game in a window nobody sees would wait on its intro for ever; one the
  // user asked for (headless, say) is fine.
  if (!started || (driverIsInvisible() && !driverChosenByUser())) {
    SDL_Quit();  // gives a terminal that a text-mode driver took over back first
    std::fflush(stdout);  // and whatever SDL printed (2.0.14 probes /dev/dri aloud)
    reportProblem(kCannotOpenWindow, "no display found (set SDL_VIDEODRIVER to play without one)");
    return false;
  }
  SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  return true;
}
