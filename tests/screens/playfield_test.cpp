/*
 * Sets up game state by hand, calls drawPlayfield and reads the display back. Solid sprites tell
 * which strip and frame a pixel came from, and overlapping ones tell the order of the layers. The
 * status texts come from the real font, so those tests compare whole bands of pixels from two
 * drawings. Drawing also changes state, as it moves running explosions on by one step, and one
 * test follows that over repeated calls.
 */
#include "screens/playfield.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

// Every sprite is a plain block of its own colour, so each pixel tells which
// picture was drawn there.
constexpr Colour kBackground = {40, 40, 40};
constexpr int kLastBurstStep = 5;
constexpr Colour kDoor = {0, 200, 0};

// Steps of 8 keep the frames apart without overflowing the byte up to frame 19; frame 13 gives
// blue 204.
Colour heroColour(int frame) { return {0, 0, static_cast<Uint8>(100 + 8 * frame)}; }
Colour bigRockColour(int frame) { return {static_cast<Uint8>(100 + 16 * frame), 0, 0}; }
Colour mediumRockColour(int frame) { return {0, static_cast<Uint8>(100 + 16 * frame), 100}; }
Colour littleRockColour(int frame) {
  const auto level = static_cast<Uint8>(100 + 16 * frame);
  return {level, level, 0};
}

// Big leaves the switch for the final return, so the function returns a colour on every path.
Colour rockColour(RockKind kind, int frame) {
  switch (kind) {
    case Medium:
      return mediumRockColour(frame);
    case Little:
      return littleRockColour(frame);
    case Big:
      break;
  }
  return bigRockColour(frame);
}

class Playfield : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SpriteSet& sprites = game.sprites;
    sprites.backgroundSprite = solidSprite(kScreenWidth, kScreenHeight, kBackground);
    sprites.exitSprite = solidSprite(kDoorSize, kDoorSize, kDoor);
    makeStrip(sprites.heroFrames, kHeroSize, heroColour);
    makeStrip(sprites.bigRockFrames, kBigRockWidth, bigRockColour);
    makeStrip(sprites.mediumRockFrames, kMediumRockWidth, mediumRockColour);
    makeStrip(sprites.littleRockFrames, kLittleRockWidth, littleRockColour);
  }

  // N is deduced from the array, so a strip is filled to its end whatever its length, and no frame
  // is left without a picture.
  template <size_t N>
  void makeStrip(std::array<SDL_Surface*, N>& frames, int width, Colour (*colourOf)(int)) {
    for (size_t i = 0; i < N; ++i) {
      frames[i] = solidSprite(width, kRockHeight, colourOf(static_cast<int>(i)));
    }
  }
};

// The table is indexed by the kind itself, so its order must match the values of RockKind. Kind
// and size are set together because the tests place rocks side by side by rockSize.
void useRockKind(RockKind kind) {
  const int32_t widths[] = {kBigRockWidth, kMediumRockWidth, kLittleRockWidth};
  game.rockKind = kind;
  game.rockSize = widths[kind];
}

Rock landedRock(int32_t x, int32_t y) { return {x, y, 0, 3}; }
Rock fallingRock(int32_t x, int32_t y) { return {x, y, 1, 3}; }

TEST_F(Playfield, DrawsBackgroundDoorAndTheHerosFrameInPlace) {
  game.exitX = 64;
  game.exitY = 48;
  game.heroX = 100;
  game.heroY = 150;
  game.heroFrame = 13;

  drawPlayfield();

  // The door covers 64 to 79 across and 48 to 63 down, so its two far corners must show it and
  // column 80 must not. The hero's 16 pixels from 100 to 115 are checked in the same way.
  EXPECT_TRUE(shows(64, 48, kDoor));
  EXPECT_TRUE(shows(79, 63, kDoor));
  EXPECT_TRUE(shows(80, 48, kBackground));
  EXPECT_TRUE(shows(100, 150, heroColour(13)));
  EXPECT_TRUE(shows(115, 165, heroColour(13)));
  EXPECT_TRUE(shows(99, 150, kBackground));
  EXPECT_TRUE(shows(116, 165, kBackground));
  EXPECT_TRUE(shows(100, 166, kBackground));
  EXPECT_TRUE(shows(319, 100, kBackground));
}

TEST_F(Playfield, RocksComeFromTheLevelsStripOverTheHeroAboveARowOfBigRocks) {
  for (RockKind kind : {Big, Medium, Little}) {
    SCOPED_TRACE(kind);
    useRockKind(kind);
    game.heroX = 160;
    game.heroY = 100;
    // The second rock stands one width along, so the pair fills columns 0 to 2 * width - 1 without
    // a gap. For little rocks that is 0 to 15, and a picture from a wider strip would spill into
    // column 16.
    game.landedRocks = {landedRock(0, 208), landedRock(game.rockSize, 208)};
    // The rock covers rows 96 to 111 and the hero 100 to 115, so row 100 shows which lies on top
    // and row 112 shows the hero alone.
    game.fallingRocks = {fallingRock(160, 96)};  // striking the hero

    drawPlayfield();

    const Colour rock = rockColour(kind, 0);
    const int32_t width = game.rockSize;
    EXPECT_TRUE(shows(0, 208, rock));
    EXPECT_TRUE(shows(2 * width - 1, 223, rock));
    EXPECT_TRUE(shows(2 * width, 208, kBackground));
    EXPECT_TRUE(shows(160, 100, rock)) << "the falling rock lies over the hero";
    EXPECT_TRUE(shows(160, 112, heroColour(0))) << "the hero shows below the rock";
    // Ten tiles of 32 pixels fill the 320 columns. They stay big rocks whatever the level's kind;
    // checking both ends of each tile finds gaps.
    for (int32_t x = 0; x < kScreenWidth; x += kBigRockWidth) {
      EXPECT_TRUE(shows(x, 224, bigRockColour(0))) << "ground tile at " << x;
      EXPECT_TRUE(shows(x + kBigRockWidth - 1, 239, bigRockColour(0))) << "ground tile at " << x;
    }
  }
}

TEST_F(Playfield, RocksAboveTheTopEdgeAreClipped) {
  game.heroX = 200;
  game.heroY = 208;
  // At -16 the last row of a rock is -1, so nothing shows; at -8 its lower half fills rows 0 to 7.
  game.fallingRocks = {fallingRock(64, -16), fallingRock(128, -8)};

  drawPlayfield();

  EXPECT_TRUE(shows(64, 0, kBackground)) << "a new rock is still wholly above the screen";
  EXPECT_TRUE(shows(128, 0, bigRockColour(0)));
  EXPECT_TRUE(shows(159, 7, bigRockColour(0)));
  EXPECT_TRUE(shows(128, 8, kBackground));
}

TEST_F(Playfield, AnExplosionShowsItsSixStepsOnceEachThenRests) {
  useRockKind(Medium);
  game.heroX = 0;
  game.heroY = 208;
  // Only the first is running. Steps -1 and 7 lie outside 0 to 5 and must be neither drawn nor
  // counted on, as an index past the strip would be.
  game.explosions = {{96, 48, 0}, {160, 48, -1}, {224, 48, 7}};

  for (int step = 0; step <= kLastBurstStep; ++step) {
    SCOPED_TRACE(step);
    drawPlayfield();
    EXPECT_TRUE(shows(96, 48, mediumRockColour(step)));
    EXPECT_TRUE(shows(111, 63, mediumRockColour(step)));
    // The step is drawn before it is counted on, so after picture 5 the count rests at 6.
    EXPECT_EQ(game.explosions[0].frame, step + 1);
  }
  for (int later = 0; later < 3; ++later) {
    drawPlayfield();
    EXPECT_TRUE(shows(96, 48, kBackground));
    EXPECT_EQ(game.explosions[0].frame, 6);
  }
  EXPECT_EQ(game.explosions[1].frame, -1);
  EXPECT_EQ(game.explosions[2].frame, 7);
  EXPECT_TRUE(shows(160, 48, kBackground));
  EXPECT_TRUE(shows(224, 48, kBackground));
}

// The status line in the top band, as drawn by the real font.
std::vector<SDL_Color> statusBand(int fromX, int toX) {
  constexpr int kBandHeight = 12;
  std::vector<SDL_Color> pixels;
  for (int y = 0; y < kBandHeight; ++y) {
    for (int x = fromX; x < toX; ++x) {
      pixels.push_back(colourAt(game.screen, x, y));
    }
  }
  return pixels;
}

// Alpha is left out of the comparison. The sizes are compared first, so the loop never reads past
// the end of b.
bool sameColours(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) {
      return false;
    }
  }
  return true;
}

// The limit of 200 also accepts the slightly darker edges of letters. No sprite colour here is
// above it in all three parts, so a hit must be text.
bool anyWhite(int fromX, int toX) {
  for (const SDL_Color& colour : statusBand(fromX, toX)) {
    if (colour.r > 200 && colour.g > 200 && colour.b > 200) {
      return true;
    }
  }
  return false;
}

constexpr int kLevelX = 5;
constexpr int kLivesX = 120;
constexpr int kScoreX = 220;

TEST_F(Playfield, StatusLineIsWhiteTextOverEverythingInTheTopBand) {
  openGameFont();
  game.heroX = 0;
  game.heroY = 208;
  // At y -4 a rock covers rows 0 to 11, the full height of the band, so white found there lies
  // over a rock where the two overlap.
  game.fallingRocks = {fallingRock(0, -4), fallingRock(128, -4), fallingRock(224, -4)};

  drawPlayfield();

  EXPECT_FALSE(anyWhite(0, kLevelX));
  // Each text begins over a rock entering at the top.
  EXPECT_TRUE(anyWhite(kLevelX, 32));
  EXPECT_TRUE(anyWhite(kLivesX, 160));
  EXPECT_TRUE(anyWhite(kScoreX, 256));
}

void drawStatus(int32_t level, int32_t lives, int32_t score) {
  game.level = level;
  game.lives = lives;
  game.score = score;
  SDL_FillRect(game.screen, nullptr, 0);
  drawPlayfield();
}

struct StatusCase {
  const char* what;
  int32_t value;
  int32_t sameAs;       // the number whose text must show the same
  int32_t differsFrom;  // a number whose text must not
};

TEST_F(Playfield, StatusNumbersShowUpToSevenCharactersAndAreCutBeyond) {
  openGameFont();
  game.heroX = 0;
  game.heroY = 208;
  const StatusCase cases[] = {
      {"seven digits show whole", 1234567, 1234567, 123456},
      {"a negative number keeps its sign", -123456, -123456, 123456},
      {"ten digits are cut to seven", 2147483647, 2147483, 214748},
      {"the lowest number is cut to seven characters", INT32_MIN, -214748, -21474},
  };
  const int fields[][2] = {{kLevelX, kLivesX}, {kLivesX, kScoreX}, {kScoreX, kScreenWidth}};
  for (const StatusCase& c : cases) {
    for (int field = 0; field < 3; ++field) {
      SCOPED_TRACE(std::string(c.what) + ", field " + std::to_string(field));
      // Puts the value in one field and 1 in the other two, then returns a copy of that field's
      // band alone. The copy matters, as the next drawing overwrites the display.
      auto drawWith = [&](int32_t value) {
        int32_t numbers[3] = {1, 1, 1};
        numbers[field] = value;
        drawStatus(numbers[0], numbers[1], numbers[2]);
        return statusBand(fields[field][0], fields[field][1]);
      };
      const std::vector<SDL_Color> shown = drawWith(c.value);
      EXPECT_TRUE(sameColours(shown, drawWith(c.sameAs)));
      // Shows that the comparison can fail at all: with no text drawn, every band would be the
      // same and the check above would pass.
      EXPECT_FALSE(sameColours(shown, drawWith(c.differsFrom)));
    }
  }
}

}  // namespace
