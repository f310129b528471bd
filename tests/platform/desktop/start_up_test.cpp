// On the desktop a failed start-up says why, one line each, and only the
// display is needed: without sound the game still plays, silent.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "shell/lifecycle.h"
#include "support/child_process.h"
#include "support/scratch_data.h"
#include "support/whole_game.h"

namespace {

constexpr int kFramesOfPlay = 30;

// The lines of the output that the game wrote; the libraries below SDL may
// write their own, and a text-mode driver its escape codes before them.
std::string gameLines(const std::string& output) {
  std::string lines;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    end = end == std::string::npos ? output.size() : end + 1;
    const size_t game = output.find("talusfall: ", start);
    if (game < end) {
      lines += output.substr(game, end - game);
    }
    start = end;
  }
  return lines;
}

// A driver setting left empty (SDL_VIDEODRIVER= in a script) is no choice of
// the user's either.
TEST(DesktopStartUp, WithNoDisplayButAnInvisibleOneItSaysSoAndEndsWithStatusOne) {
  for (const char* driver : {static_cast<const char*>(nullptr), ""}) {
    SCOPED_TRACE(driver == nullptr ? "SDL_VIDEODRIVER unset" : "SDL_VIDEODRIVER empty");
    const ChildResult child = runInChild([driver] {
      if (driver == nullptr) {
        unsetenv("SDL_VIDEODRIVER");
      } else {
        setenv("SDL_VIDEODRIVER", driver, 1);
      }
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("XDG_RUNTIME_DIR");  // where Wayland would find its default display
      return runWholeGame();
    });
    ASSERT_TRUE(child.exited) << child.output;
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(gameLines(child.output),
              "talusfall: cannot open a window: no display found (set SDL_VIDEODRIVER to play "
              "without one)\n")
        << child.output;
  }
}

// Classic SDL 1.2, the console's library (make test-classic loads it), takes a
// text-mode driver for a display when it finds none: caca draws the game as
// letters in the terminal it takes over. The game does not play there, and it
// gives the terminal back before it says why, so that the reason stays on screen.
TEST(DesktopStartUp, ATextModeDriverIsNoDisplayAndTheTerminalComesBackBeforeTheReason) {
  const ChildResult child = runInChild([] {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TERM", "xterm", 1);  // a terminal that a text-mode driver can take over
    char name[] = "talusfall";
    char* argv[] = {name, nullptr};
    return startUp(1, argv) ? 50 : 0;
  });
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 0) << "started without a display";
  const std::string reason =
      "talusfall: cannot open a window: no display found (set SDL_VIDEODRIVER to play "
      "without one)\n";
  ASSERT_GE(child.output.size(), reason.size()) << child.output;
  EXPECT_EQ(child.output.substr(child.output.size() - reason.size()), reason)
      << "the reason is the last the terminal receives: " << child.output;
}

constexpr int kNoFullScreen = 77;

// Opens the display as start-up does on these words; whether it is then full
// screen, or kNoFullScreen where the driver has none to give.
int startsFullScreen(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  beginButtonScript();
  if (!startUp(static_cast<int>(words.size()), argv.data())) {
    return 2;
  }
  const bool fullScreen = (game.screen->flags & SDL_FULLSCREEN) != 0;
  // A driver with a full screen switches to it when asked.
  if (!fullScreen && SDL_WM_ToggleFullScreen(game.screen) == 0) {
    return kNoFullScreen;
  }
  return fullScreen ? 1 : 0;
}

TEST(DesktopStartUp, MinusFullscreenOpensTheDisplayFullScreenAndWithoutItAWindow) {
  struct Case {
    std::vector<std::string> words;
    int fullScreen;
  };
  const Case cases[] = {
      {{"talusfall"}, 0},
      {{"talusfall", "-fullscreen"}, 1},
      {{"talusfall", "-scanlines", "-fullscreen"}, 1},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> words = c.words;
    const ChildResult child = runInChild([words] { return startsFullScreen(words); });
    ASSERT_TRUE(child.exited) << child.output;
    if (child.status == kNoFullScreen) {
      GTEST_SKIP() << "this SDL's display driver has no full screen";
    }
    EXPECT_EQ(child.status, c.fullScreen) << words.back() << ": " << child.output;
  }
}

// Intro, PLAY, a stretch of walking and jumping with the volume going down,
// then Pause, Select and EXIT.
void scriptAShortGame() {
  std::vector<ButtonFrame> frames = {{{}, {ButtonA}}, {{}, {ButtonA}}};
  for (int frame = 0; frame < kFramesOfPlay; ++frame) {
    frames.push_back({{ButtonRight, ButtonA, ButtonVolumeDown}, {}});
  }
  frames.push_back({{}, {}});
  frames.push_back({{ButtonStart}, {}});
  frames.push_back({{ButtonSelect}, {}});
  frames.push_back({{}, {ButtonDown, ButtonA}});
  playButtonFrames(frames);
}

// Without a sound driver, or with ALSA and no such card (ALSA's library
// would tell of each step of its search for it first), the game's own line is
// all that is said.
TEST(DesktopStartUp, WithoutSoundItSaysSoAndPlaysSilent) {
  struct Case {
    const char* driver;
    const char* device;
  };
  const Case cases[] = {{"no-such-driver", nullptr}, {"alsa", "hw:99"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver);
    const ChildResult child = runInChild([c] {
      setenv("SDL_AUDIODRIVER", c.driver, 1);
      if (c.device != nullptr) {
        setenv("AUDIODEV", c.device, 1);
      }
      beginButtonScript();
      scriptAShortGame();
      const int status = runWholeGame();
      const bool played = game.heroX > 160 && game.volume < 120 && game.quitRequested == 1;
      return status + (played ? 0 : 10);
    });
    ASSERT_TRUE(child.exited) << child.output;
    EXPECT_EQ(child.status, 0) << child.output;
    EXPECT_TRUE(isOneLineStartingWith(child.output, "talusfall: no sound: ")) << child.output;
  }
}

// The whole game in a child from that folder, straight from the intro to EXIT.
ChildResult runFromIntroToExitIn(const std::string& folder) {
  return runInChild([folder] {
    std::filesystem::current_path(folder);
    beginButtonScript();
    playButtonFrames({{{}, {ButtonA}}, {{}, {ButtonDown, ButtonA}}});
    return runWholeGame();
  });
}

TEST(DesktopStartUp, EachDataFileThatFailsToLoadIsOneLineAndTheGameGoesOn) {
  ScratchDataDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(TALUSFALL_SOURCE_DIR "/data")) {
    if (entry.path().filename() != "hero.bmp") {
      std::filesystem::copy(entry.path(), dir.dataFile(entry.path().filename().string()));
    }
  }
  const std::string root = dir.root;
  const ChildResult child = runFromIntroToExitIn(root);
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(child.status, 0);
  EXPECT_EQ(child.output, "talusfall: cannot load data/hero.bmp: No such file or directory\n");
}

TEST(DesktopStartUp, WithNoDataAnywhereALineNamesEveryFolderLookedIn) {
  ScratchDataDir dir;
  const std::string root = dir.root;
  std::filesystem::remove(dir.dataFile(""));
  const ChildResult child = runFromIntroToExitIn(root);
  ASSERT_TRUE(child.exited) << child.output;
  const std::string firstLine = child.output.substr(0, child.output.find('\n'));
  const std::string here = std::filesystem::canonical(root).string();
  EXPECT_EQ(firstLine.rfind("talusfall: no data found: looked for data/ in " + here + ", ", 0), 0u)
      << firstLine;
  EXPECT_NE(firstLine.find("/../share/talusfall, /"), std::string::npos)
      << "beside the program, then where it was installed: " << firstLine;
  EXPECT_NE(child.output.find("talusfall: cannot load data/hero.bmp: "), std::string::npos);
}

}  // namespace
