#include "support/checked_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "media/sounds.h"
#include "media/sprites.h"
#include "platform/buttons.h"
#include "play/high_scores.h"
#include "replay/memory_recording.h"
#include "screens/menu.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "shell/lifecycle.h"
#include "support/game_invariants.h"

// The mixer's thread must stop before the process unloads the libraries it
// calls into, so the program's exit closes what start-up opened.
void closeGameForRuns() {
  freeSounds();  // closes the audio device too
  freeSprites();
  SDL_Quit();
}

bool openGameForRuns() {
  std::error_code ignored;
  std::filesystem::current_path(TALUSFALL_SOURCE_DIR, ignored);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  beginButtonScript();  // the console variant has no joystick here
  char name[] = "talusfall";
  char* argv[] = {name, nullptr};
  if (!startUp(1, argv)) {
    return false;
  }
  std::atexit(closeGameForRuns);
  return true;
}

void resetGameToStart(unsigned seed) {
  GameState fresh;
  fresh.screen = game.screen;
  fresh.joystick = game.joystick;
  fresh.font = game.font;
  fresh.sprites = game.sprites;
  fresh.sounds = game.sounds;
  game = std::move(fresh);
  menu = MenuState{};
  appendDefaultHighScores();
  beginButtonScript();
  replaceDeviceWithScript();
  std::srand(seed);
}

void beginCheckedRun(unsigned seed) {
  resetGameToStart(seed);
  startMemoryRecording(seed, nullptr);
}

std::string playCheckedFrame(const ButtonFrame& buttons) {
  applyButtonFrame(buttons);
  runFrame();  // the flip only shows the frame: it changes nothing
  endButtonFrame();
  return gameInvariantFault();
}

std::string writeFinding(const std::string& name) {
  // Sealed with the state a replay of it ends in: the game ending after the
  // frame that broke.
  const std::vector<uint8_t> bytes = memoryReplaySoFar();
  stopMemoryRecording();
  const char* folder = std::getenv("TALUSFALL_FINDINGS_DIR");
  const std::filesystem::path directory = folder != nullptr ? folder : "build/findings";
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  const std::filesystem::path path = directory / (name + ".replay");
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return std::filesystem::absolute(path).string();
}

void endCheckedRun() { stopMemoryRecording(); }
