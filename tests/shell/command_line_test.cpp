/*
 * Hands lists of words to scanCommandLine as a count and an argv array, then checks the two
 * settings it leaves in the shared game state. The state is reset before each scan, so that no
 * case sees the flags of another, and once more at the end of each test.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

struct CommandLineCase {
  std::vector<std::string> words;
  uint32_t fullscreenFlags;
  int32_t scanlines;
};

// Takes the words by value, so that argv points at writable strings that live until the call
// returns. The closing null is not counted.
void scan(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  scanCommandLine(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, RecordsOnlyTheExactWordsWhereverTheyStand) {
  const CommandLineCase cases[] = {
      {{"talusfall"}, 0, 0},
      {{"talusfall", "-fullscreen"}, SDL_FULLSCREEN, 0},
      {{"talusfall", "-scanlines"}, 0, 1},
      {{"talusfall", "-scanlines", "-fullscreen"}, SDL_FULLSCREEN, 1},
      {{"-fullscreen"}, SDL_FULLSCREEN, 0},  // the program's own name counts
      {{"-scanlines", "game"}, 0, 1},
      {{"talusfall", "-fullscreen", "-fullscreen", "-scanlines", "-scanlines"}, SDL_FULLSCREEN, 1},
      {{"talusfall", "-Fullscreen", "--fullscreen", "-fullscreenx", "fullscreen"}, 0, 0},
      {{"talusfall", "-SCANLINES", "--scanlines", "-scanlines ", "-scan"}, 0, 0},
      {{"talusfall", ""}, 0, 0},
  };
  for (const CommandLineCase& c : cases) {
    resetGameState();
    scan(c.words);
    std::string line;
    // Brackets make an empty word or a trailing space visible in a failure message.
    for (const std::string& word : c.words) {
      line += "[" + word + "]";
    }
    EXPECT_EQ(game.fullscreenFlags, c.fullscreenFlags) << line;
    EXPECT_EQ(game.scanlines, c.scanlines) << line;
  }
  resetGameState();
}

TEST(CommandLine, ScansNothingWithoutArguments) {
  resetGameState();
  char word[] = "-fullscreen";
  char* argv[] = {word, nullptr};
  // The array does hold a matching word, so flags still at 0 show that the count decides.
  scanCommandLine(0, argv);
  scanCommandLine(-1, argv);
  EXPECT_EQ(game.fullscreenFlags, 0u);
  resetGameState();
}

}  // namespace
