// Where the texts and pictures of each screen stand, pixel for pixel: every
// screen matches its texts drawn alone at their places over the background, in
// the order of the layers; an explosion shows each of its six pictures.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "media/text.h"
#include "screens/menu.h"
#include "screens/pause.h"
#include "screens/play.h"
#include "screens/playfield.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

constexpr Colour kStone = {90, 80, 70};  // a background the black shadows show on
constexpr Colour kWhite = {255, 255, 255};
constexpr Colour kYellow = {255, 255, 0};
constexpr Colour kRed = {255, 0, 0};
constexpr Colour kLightRed = {255, 50, 50};
constexpr Colour kBlack = {0, 0, 0};

struct PlacedText {
  std::string text;
  int x;
  int y;
  Colour colour;
};

class ScreenLayout : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openGameFont();
    game.sprites.backgroundSprite = solidSprite(kScreenWidth, kScreenHeight, kStone);
  }

  // The display as the background and these texts alone, in this order, draw it.
  static std::vector<SDL_Color> textsAlone(const std::vector<PlacedText>& texts) {
    SDL_FillRect(game.screen, nullptr, 0);
    SDL_BlitSurface(game.sprites.backgroundSprite, nullptr, game.screen, nullptr);
    for (const PlacedText& placed : texts) {
      drawText(game.screen, placed.text.c_str(), placed.x, placed.y, placed.colour.red,
               placed.colour.green, placed.colour.blue);
    }
    return screenPixels();
  }

  static std::vector<SDL_Color> shownBy(void (*draw)()) {
    SDL_FillRect(game.screen, nullptr, 0);
    draw();
    return screenPixels();
  }
};

// The LEVEL, LIVES and SCORE line of the play field, level 3, 2 lives, 45 points.
std::vector<PlacedText> statusLine() {
  return {{"LEVEL: 3", 5, 0, kWhite}, {"LIVES: 2", 120, 0, kWhite}, {"SCORE: 45", 220, 0, kWhite}};
}

void aGameUnderWay() {
  game.level = 3;
  game.lives = 2;
  game.score = 45;
  game.exitY = 48;
  game.heroX = 0;
  game.heroY = 208;
}

TEST_F(ScreenLayout, EachScreenIsItsTextsAtTheirPlacesOverTheBackground) {
  struct Case {
    const char* screen;
    void (*setUp)();
    void (*draw)();
    std::vector<PlacedText> texts;
  };
  std::vector<PlacedText> menuTexts;
  const int32_t scores[] = {1000, 800, 600, 400, 200};
  for (int row = 0; row < 5; ++row) {
    const int y = 50 + 15 * row;
    const Colour colour = row == 2 ? kYellow : kWhite;  // the newest entry's row
    menuTexts.push_back({std::to_string(row + 1), 160, y, colour});
    menuTexts.push_back({std::to_string(scores[row]), 175, y, colour});
  }
  menuTexts.push_back({"PLAY", 60, 130, kWhite});
  menuTexts.push_back({"EXIT", 60, 150, kWhite});
  menuTexts.push_back({"EXIT", 59, 149, kRed});

  std::vector<PlacedText> pauseTexts = statusLine();
  const PlacedText pauseLines[] = {{"PAUSE", 145, 110, kRed},
                                   {"START - resume game", 100, 140, kLightRed},
                                   {"SELECT - return to menu", 100, 155, kLightRed}};
  for (const PlacedText& line : pauseLines) {
    pauseTexts.push_back({line.text, line.x + 1, line.y + 1, kBlack});  // its shadow first
    pauseTexts.push_back(line);
  }

  const Case cases[] = {
      {"title menu, EXIT chosen, a new entry in third place",
       [] {
         game.highScores = {1000, 800, 600, 400, 200};
         game.newEntryRank = 2;
         game.menuChoice = 1;
       },
       runMenu, menuTexts},
      {"play field", aGameUnderWay, drawPlayfield, statusLine()},
      {"pause",
       [] {
         aGameUnderWay();
         game.screenState = Paused;
       },
       runPause, pauseTexts},
  };
  for (const Case& c : cases) {
    c.setUp();
    const std::vector<SDL_Color> shown = shownBy(c.draw);
    EXPECT_TRUE(sameScreens(shown, textsAlone(c.texts))) << c.screen;
  }
}

// One colour for each picture of a big rock's strip.
Colour burstColour(int frame) { return {static_cast<Uint8>(40 * frame), 200, 100}; }

TEST_F(ScreenLayout, AnExplosionInPlayShowsEachOfItsSixPicturesBeforeItGoes) {
  aGameUnderWay();
  game.screenState = Playing;
  game.rockKind = Big;
  game.rockSize = kBigRockWidth;
  for (size_t frame = 0; frame < std::size(game.sprites.bigRockFrames); ++frame) {
    game.sprites.bigRockFrames[frame] =
        solidSprite(kBigRockWidth, kRockHeight, burstColour(static_cast<int>(frame)));
  }
  game.explosions = {Explosion{96, 48, 0}};
  for (int picture = 0; picture < 6; ++picture) {
    runPlay();
    EXPECT_TRUE(shows(96, 48, burstColour(picture))) << "play frame " << picture;
    EXPECT_TRUE(shows(127, 63, burstColour(picture))) << "play frame " << picture;
  }
  runPlay();
  EXPECT_TRUE(shows(96, 48, kStone));
  EXPECT_TRUE(game.explosions.empty()) << "retired once its last picture was shown";
}

}  // namespace
