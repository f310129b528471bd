#include "shell/lifecycle.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <ctime>

#include "media/sounds.h"
#include "media/sprites.h"
#include "platform/buttons.h"
#include "platform/device_options.h"
#include "platform/launcher.h"
#include "platform/media_hooks.h"
#include "play/high_scores.h"
#include "shell/command_line.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"

namespace {
constexpr int kDisplayDepth = 16;
constexpr int kMixerRate = 22050;
constexpr int kMixerChannels = 2;  // stereo
constexpr int kMixerChunkSize = 256;
constexpr int kFontPointSize = 8;  // one font pixel per screen pixel
constexpr const char* kFontPath = "data/pixelberry.ttf";
}  // namespace

bool startUp(int argc, char** argv) {
  appendDefaultHighScores();
  scanCommandLine(argc, argv);
  prepareButtons();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK) < 0) {
    return false;
  }
  SDL_WM_SetCaption("Talusfall", "Talusfall");
  // The command line's words never change the mode: the game always runs in
  // the console's own 320x240 window.
  game.screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, kDisplayDepth, 0);
  if (game.screen == nullptr || !openButtons()) {
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  // Without audio or a font the game still plays, silent or without text.
  Mix_OpenAudio(kMixerRate, AUDIO_S16LSB, kMixerChannels, kMixerChunkSize);
  TTF_Init();
  registerFont(kFontPath);
  game.font = TTF_OpenFont(kFontPath, kFontPointSize);
  loadSprites();
  loadSounds();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  applyVolume(game.volume);
  return true;
}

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
  if (!startUp(argc, argv)) {
    return 0;
  }
  runFrameLoop();
  return shutDown();
}
