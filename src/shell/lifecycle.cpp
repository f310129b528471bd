#include "shell/lifecycle.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <ctime>

#include "media/sounds.h"
#include "media/sprites.h"
#include "media/text.h"
#include "platform/buttons.h"
#include "platform/device.h"
#include "play/high_scores.h"
#include "replay/replay_command.h"
#include "shell/command_line.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"

namespace {
constexpr int kDisplayDepth = 16;
// Every device opens its display the same way; the desktop goes full screen
// only once it is open.
constexpr Uint32 kDisplayModeFlags = 0;

unsigned seedGiven = 0;

// The device keeps its own copy of the icon.
void prepareWindowWithIcon() {
  const char* iconPath = deviceIconPath();
  SDL_Surface* icon = iconPath != nullptr ? loadPicture(iconPath) : nullptr;
  prepareWindow(icon);
  SDL_FreeSurface(icon);
}

bool openDisplay() {
  SDL_WM_SetCaption("Talusfall", "Talusfall");
  prepareWindowWithIcon();
  game.screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, kDisplayDepth, kDisplayModeFlags);
  if (game.screen == nullptr) {
    reportProblem(kCannotOpenWindow, SDL_GetError());
    return false;
  }
  finishOpeningDisplay();
  return true;
}

// Without a sound device the game plays on, silent. False then.
bool openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0 || !openMixer()) {
    reportProblem("no sound", Mix_GetError());
    return false;
  }
  return true;
}

}  // namespace

bool startUp(int argc, char** argv) {
  appendDefaultHighScores();
  scanCommandLine(argc, argv);
  prepareDevice();
  if (!startSdl() || !openDisplay() || !openButtons()) {
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  const bool withSound = openAudio();
  // Without a font the game still plays, without its texts.
  TTF_Init();
  loadFont();
  loadSprites();
  // A silent game leaves every sound empty: none of their files is at fault.
  if (withSound) {
    loadSounds();
  }
  seedGiven = static_cast<unsigned>(std::time(nullptr));
  std::srand(seedGiven);
  applyVolume(game.volume);
  return true;
}

unsigned startUpSeed() { return seedGiven; }

void blankDisplay() {
  clearDisplay();
  SDL_Flip(game.screen);
}

int shutDown() {
  blankDisplay();
  closeButtons();
  freeSounds();
  freeSprites();
  // The font stays open: the launcher's replacing the process releases it.
  SDL_Quit();
  return handOverToLauncher();
}

int runTalusfall(int argc, char** argv) {
  int optionStatus = 0;
  if (runDeviceOptions(argc, argv, &optionStatus)) {
    return optionStatus;
  }
  if (!prepareReplays(argc, argv)) {
    return kReplayFileStatus;
  }
  if (!startUp(argc, argv)) {
    abandonReplays();
    return startUpFailureStatus();
  }
  beginReplays(startUpSeed());
  if (replayRunsUnpaced()) {
    runUnpacedFrameLoop();
  } else {
    runFrameLoop();
  }
  const int replayStatus = endReplays();
  const int status = shutDown();
  return replayStatus != 0 ? replayStatus : status;
}
