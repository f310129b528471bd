// Start-up and shutdown of the whole program.

#include "shell/lifecycle.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/button_script.h"
#include "shell/game_state.h"
#include "support/child_process.h"
#include "support/game_fixture.h"
#include "support/scratch_data.h"
#include "support/whole_game.h"

namespace {

const bool kOnTheConsole = std::string(TALUSFALL_PLATFORM_NAME) == "gp2x";

// The desktop says why and ends with status 1; the console ends quietly with 0.
TEST(StartUp, ADisplayThatCannotOpenEndsTheProgramWithoutTheLauncher) {
  const ChildResult child = runInChild([] {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    return 100 + runWholeGame();
  });
  ASSERT_TRUE(child.exited);
  if (kOnTheConsole) {
    EXPECT_EQ(child.status, 100);
    EXPECT_EQ(child.output, "");
  } else {
    EXPECT_EQ(child.status, 101);
    EXPECT_TRUE(isOneLineStartingWith(child.output, "talusfall: cannot open a window: "))
        << child.output;
  }
}

TEST(StartUp, FillsTheHighScoreTableWithItsDefaultsFirst) {
  const ChildResult child = runInChild([] {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    runWholeGame();
    const std::vector<int32_t> defaults = {1000, 800, 600, 400, 200};
    return game.highScores == defaults ? 0 : 1;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
}

// Start-up as the game runs it, the script standing in for the buttons.
bool startTheGame() {
  beginButtonScript();
  char name[] = "talusfall";
  char* argv[] = {name, nullptr};
  return startUp(1, argv);
}

TEST(StartUp, SeedsTheGeneratorFromTheTime) {
  const ChildResult child = runInChild([] {
    const std::time_t before = std::time(nullptr);
    if (!startTheGame()) {
      return 2;
    }
    const int firstDraw = std::rand();
    const std::time_t after = std::time(nullptr);
    for (std::time_t seconds = before; seconds <= after; ++seconds) {
      std::srand(static_cast<unsigned>(seconds));
      if (std::rand() == firstDraw) {
        return 0;
      }
    }
    return 1;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0) << child.output;
}

TEST(StartUp, OpensTheGamesFontAtEightPoints) {
  const ChildResult child = runInChild([] {
    if (!startTheGame() || game.font == nullptr) {
      return 2;
    }
    TTF_Font* eightPoints = TTF_OpenFont("data/pixelberry.ttf", 8);
    const char* text = "TALUSFALL 0123456789";
    int width = 0;
    int height = 0;
    int expectedWidth = -1;
    int expectedHeight = -1;
    TTF_SizeText(game.font, text, &width, &height);
    TTF_SizeText(eightPoints, text, &expectedWidth, &expectedHeight);
    return width == expectedWidth && height == expectedHeight ? 0 : 1;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0) << child.output;
}

// What a player sees of start-up before the first frame, on every platform:
// no mouse pointer over the game, the window's title, and SDL's video, sound
// and joystick subsystems up, without which a pad could never be opened.
TEST(StartUp, HidesThePointerTitlesTheWindowAndBringsUpVideoSoundAndJoysticks) {
  const ChildResult child = runInChild([] {
    if (!startTheGame()) {
      return 2;
    }
    const Uint32 needed = SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK;
    char* title = nullptr;
    char* iconTitle = nullptr;
    SDL_WM_GetCaption(&title, &iconTitle);
    std::printf("pointer %s, title %s, subsystems %#x\n",
                SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE ? "hidden" : "shown",
                title != nullptr ? title : "none", static_cast<unsigned>(SDL_WasInit(needed)));
    return 0;
  });
  ASSERT_TRUE(child.exited);
  const unsigned subsystems = SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK;
  char expected[80];
  std::snprintf(expected, sizeof expected, "pointer hidden, title Talusfall, subsystems %#x\n",
                subsystems);
  EXPECT_EQ(child.output, expected);
}

// SDL 2's dummy display (under sdl12-compat) saves every frame it shows as a
// BMP file in the working directory when asked to.
// A saved frame, in a 32-bit format that the colour checks read.
SDL_Surface* loadFrame(const std::string& path) {
  SDL_Surface* saved = SDL_LoadBMP(path.c_str());
  if (saved == nullptr) {
    return nullptr;
  }
  SDL_Surface* frame =
      SDL_CreateRGBSurface(SDL_SWSURFACE, saved->w, saved->h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  SDL_BlitSurface(saved, nullptr, frame, nullptr);
  SDL_FreeSurface(saved);
  return frame;
}

TEST(HandOver, TheDisplayIsLeftBlackFirst) {
  ScratchDataDir frames;
  const std::string root = frames.root;
  const ChildResult child = runInChild([root] {
    if (!startTheGame()) {
      return 2;
    }
    std::filesystem::current_path(root);
    setenv("SDL_VIDEO_DUMMY_SAVE_FRAMES", "1", 1);
    // Red, which a 16-bit display keeps exactly.
    SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, 255, 0, 0));
    SDL_Flip(game.screen);
    return shutDown();
  });
  ASSERT_TRUE(child.exited) << child.output;
  std::vector<std::string> shown;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (entry.path().extension() == ".bmp") {
      shown.push_back(entry.path().string());
    }
  }
  if (shown.empty()) {
    GTEST_SKIP() << "this SDL's dummy display saves no frames";
  }
  std::sort(shown.begin(), shown.end());
  ASSERT_GE(shown.size(), 2u);
  SDL_Surface* coloured = loadFrame(shown[shown.size() - 2]);
  SDL_Surface* last = loadFrame(shown.back());
  ASSERT_NE(coloured, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(isColour(coloured, 5, 5, 255, 0, 0)) << "the frame before shutdown";
  EXPECT_TRUE(isAllBlack(last)) << "the last frame shown";
  SDL_FreeSurface(coloured);
  SDL_FreeSurface(last);
}

class Shutdown : public GameTest {};

TEST_F(Shutdown, BlankingLeavesTheWholeDisplayBlack) {
  SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, 200, 100, 50));
  blankDisplay();
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 7) {
      ASSERT_TRUE(isColour(game.screen, x, y, 0, 0, 0)) << x << "," << y;
    }
  }
}

}  // namespace
