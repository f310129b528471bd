#include "shell/frame_loop.h"

#include <SDL.h>

#include "platform/buttons.h"
#include "screens/intro.h"
#include "screens/menu.h"
#include "screens/pause.h"
#include "screens/play.h"
#include "shell/game_state.h"

namespace {
// Longest wait ever slept; anything above is a clock reading gone wrong.
constexpr uint32_t kLongestSleepMs = 99;
}  // namespace

uint32_t frameSleepMs(uint32_t frameStart, uint32_t now) {
  const uint32_t elapsed = now - frameStart;  // wraps with the counter
  const auto wait = static_cast<int32_t>(kFramePeriodMs - elapsed);
  if (wait == 0) {
    return 1;  // a frame of exactly one period still yields the processor
  }
  const auto unsignedWait = static_cast<uint32_t>(wait);
  // A late frame (negative wait) is never made up.
  return unsignedWait <= kLongestSleepMs ? unsignedWait : 0;
}

// Black as the display's format stores it: a plain 0 would be transparent on a
// display with an alpha channel, as the browser's is.
void clearDisplay() {
  SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, 0, 0, 0));
}

void runFrame() {
  clearDisplay();
  switch (game.screenState) {
    case Intro:
      runIntro();
      break;
    case Menu:
      runMenu();
      break;
    case Playing:
      runPlay();
      break;
    case Paused:
      runPause();
      break;
  }
}

void presentFrame() {
  SDL_Flip(game.screen);
  endButtonFrame();
}

void runFrameLoop() {
  uint32_t frameStart = SDL_GetTicks();
  while (!game.quitRequested) {
    runFrame();
    const uint32_t sleepMs = frameSleepMs(frameStart, SDL_GetTicks());
    if (sleepMs > 0) {
      SDL_Delay(sleepMs);
    }
    // Read before the flip, so the flip counts against the next frame.
    frameStart = SDL_GetTicks();
    presentFrame();
  }
}

// No display shows more than a frame a period: of the frames in between, each
// does its own work but none is presented, so a window still follows the game.
void runUnpacedFrameLoop() {
  uint32_t shownAt = SDL_GetTicks();
  while (!game.quitRequested) {
    runFrame();
    const uint32_t now = SDL_GetTicks();
    if (now - shownAt >= kFramePeriodMs) {
      shownAt = now;
      presentFrame();
    } else {
      endButtonFrame();
    }
  }
}
