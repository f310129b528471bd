/*
 * Runs the game through its real entry point, in this process or in a child, with a deadline on
 * every run and, if wanted, scripted buttons.
 */
#include "support/whole_game.h"

#include <SDL.h>
#include <unistd.h>

#include <utility>

#include "shell/lifecycle.h"

namespace {
constexpr unsigned kDeadlineSeconds = 30 * TALUSFALL_TEST_TIME_SCALE;
}  // namespace

// The alarm's signal ends a hung process by default; arming again restarts the count.
void armGameDeadline() { alarm(kDeadlineSeconds); }

int runWholeGame() {
  armGameDeadline();
  char name[] = "talusfall";
  char* argv[] = {name, nullptr};
  return runTalusfall(1, argv);
}

// Returns the game's own status, 98 when the source directory cannot be entered, or 99 when SDL is
// still up afterwards.
int runProgramHere(std::vector<std::string> words, std::vector<ButtonFrame> buttons) {
  armGameDeadline();
  if (chdir(TALUSFALL_SOURCE_DIR) != 0) {
    return 98;
  }
  if (!buttons.empty()) {
    beginButtonScript();
    playButtonFrames(std::move(buttons));
  }
  std::vector<char*> argv;
  for (std::string& word : words) {
    // These point into words, which must stay unchanged until the game returns.
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  const int status = runTalusfall(static_cast<int>(words.size()), argv.data());
  return SDL_WasInit(SDL_INIT_EVERYTHING) != 0 ? 99 : status;
}

ChildResult runProgramInChild(std::vector<std::string> words, std::vector<ButtonFrame> buttons) {
  return runInChild([&words, &buttons] { return runProgramHere(words, buttons); });
}
