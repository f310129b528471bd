/*
 * Loads sprite pictures through loadSprites and checks the surfaces left in game.sprites, then
 * that freeSprites gives them back. A typical test paints pictures into a scratch data directory,
 * runs the loader on it, blits the results onto a green game.screen and reads pixels back; one
 * test uses the game's own artwork over a pattern instead. Green showing through tells a
 * transparent pixel from an opaque black or magenta one. The kStrips table drives both the
 * painting and the checking of frame strips, so its widths and counts must agree with the
 * loader's. game.sprites is shared global state, so a test that loads twice frees it in between.
 */
#include "media/sprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/scratch_data.h"

namespace {

constexpr Rgb kMagenta = {255, 0, 255};
// A five-bit channel drops the low three bits, so 250 and 252 become 31 just as 255 does, and 2
// becomes 0. A key compared before conversion would miss this pixel.
constexpr Rgb kNearMagenta = {250, 2, 252};  // the same 16-bit value as magenta
constexpr Rgb kGreen = {0, 255, 0};
constexpr Rgb kBlack = {0, 0, 0};
constexpr Rgb kStone = {120, 110, 100};
constexpr Rgb kSky = {40, 60, 160};
constexpr Rgb kDoorFrame = {200, 160, 40};

// Frame i of every strip has its own colour, told apart in 16 bits.
Rgb frameColour(int frame) {
  // A step of 8 moves a five-bit channel by one. Frame 0 is (16, 200, 40) and frame 17, the last
  // of the longest strip, is (152, 64, 40), so nothing wraps in a Uint8.
  return {static_cast<Uint8>(16 + 8 * frame), static_cast<Uint8>(200 - 8 * frame), 40};
}

struct StripCase {
  const char* file;
  int frameWidth;
  int frameCount;
  // A function, not a stored list, because the table is built before any load: each call reads the
  // pointers game.sprites holds at that moment.
  std::vector<SDL_Surface*> (*frames)();
};

// Gives arrays of different lengths (18 and 8) one common type for the table. Just the pointers
// are copied; the surfaces still belong to game.sprites.
template <size_t N>
std::vector<SDL_Surface*> framesOf(const std::array<SDL_Surface*, N>& frames) {
  return std::vector<SDL_Surface*>(frames.begin(), frames.end());
}

const StripCase kStrips[] = {
    {"hero.bmp", 16, 18, [] { return framesOf(game.sprites.heroFrames); }},
    {"rock-big.bmp", 32, 8, [] { return framesOf(game.sprites.bigRockFrames); }},
    {"rock-med.bmp", 16, 8, [] { return framesOf(game.sprites.mediumRockFrames); }},
    {"rock-lit.bmp", 8, 8, [] { return framesOf(game.sprites.littleRockFrames); }},
};

// Strips that were not loaded contribute null entries, so callers must expect them or filter them
// out.
std::vector<SDL_Surface*> everyStripFrame() {
  std::vector<SDL_Surface*> all;
  for (const StripCase& strip : kStrips) {
    const std::vector<SDL_Surface*> frames = strip.frames();
    all.insert(all.end(), frames.begin(), frames.end());
  }
  return all;
}

// Each frame in its own colour, with magenta at its top-left pixel and the
// colour that converts to magenta beside it.
void saveStrip(const ScratchDataDir& dir, const StripCase& strip) {
  // The hero strip is 16 * 18 = 288 pixels wide, with frame 3 starting at x = 48. The marker
  // pixels are set after the fill, which would otherwise paint over them.
  SDL_Surface* picture = makePicture(strip.frameWidth * strip.frameCount, kRockHeight, kBlack);
  for (int i = 0; i < strip.frameCount; ++i) {
    const int left = i * strip.frameWidth;
    fillRect(picture, left, 0, strip.frameWidth, kRockHeight, frameColour(i));
    setPixel(picture, left, 0, kMagenta);
    setPixel(picture, left + 1, 0, kNearMagenta);
  }
  savePicture(picture, dir.dataFile(strip.file));
}

// The two pixels at the top left reveal whether the background is keyed; the stone one in the
// opposite corner reveals whether the copy reaches its full size.
void saveBackground(const ScratchDataDir& dir) {
  SDL_Surface* picture = makePicture(kScreenWidth, kScreenHeight, kSky);
  setPixel(picture, 0, 0, kMagenta);
  setPixel(picture, 1, 0, kNearMagenta);
  setPixel(picture, kScreenWidth - 1, kScreenHeight - 1, kStone);
  savePicture(picture, dir.dataFile("back.bmp"));
}

void saveDoor(const ScratchDataDir& dir) {
  SDL_Surface* picture = makePicture(kDoorSize, kDoorSize, kDoorFrame);
  setPixel(picture, 0, 0, kMagenta);
  setPixel(picture, 1, 0, kNearMagenta);
  savePicture(picture, dir.dataFile("exit.bmp"));
}

void saveEveryPicture(const ScratchDataDir& dir) {
  saveBackground(dir);
  saveDoor(dir);
  for (const StripCase& strip : kStrips) {
    saveStrip(dir, strip);
  }
}

// Draws the sprite at the top-left corner of a green display, as the screens
// blit it: whole, without a source rectangle.
void drawOnGreen(SDL_Surface* sprite) {
  // Repainting wipes the previous sprite, so green means nothing was drawn there. None of the
  // painted pictures contains pure green.
  fillRect(game.screen, 0, 0, kScreenWidth, kScreenHeight, kGreen);
  // SDL takes just x and y from this rectangle and writes the clipped area back into it, hence a
  // fresh one for each blit.
  SDL_Rect at = {0, 0, 0, 0};
  SDL_BlitSurface(sprite, nullptr, game.screen, &at);
}

bool shows(int x, int y, Rgb colour) {
  return isColour(game.screen, x, y, colour.red, colour.green, colour.blue);
}

void expectEveryStripFrameEmpty() {
  for (SDL_Surface* frame : everyStripFrame()) {
    EXPECT_EQ(frame, nullptr);
  }
}

class SpriteSheets : public GameTest {
 protected:
  // Runs even after a failed ASSERT, so no surfaces carry over into the next test. Some tests have
  // freed the sprites already, so freeSprites must accept an emptied set.
  void TearDown() override {
    freeSprites();
    GameTest::TearDown();
  }

  ScratchDataDir dir;
};

TEST_F(SpriteSheets, StripFramesAreCutSideBySideWithMagentaTransparent) {
  saveEveryPicture(dir);
  dir.runLoader(loadSprites);
  for (const StripCase& strip : kStrips) {
    const std::vector<SDL_Surface*> frames = strip.frames();
    // Stops here on a wrong count, since the loop below indexes frames up to strip.frameCount.
    ASSERT_EQ(static_cast<int>(frames.size()), strip.frameCount) << strip.file;
    for (int i = 0; i < strip.frameCount; ++i) {
      SCOPED_TRACE(std::string(strip.file) + " frame " + std::to_string(i));
      SDL_Surface* frame = frames[i];
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->w, strip.frameWidth);
      EXPECT_EQ(frame->h, kRockHeight);
      EXPECT_EQ(frame->format->BitsPerPixel, 16);
      drawOnGreen(frame);
      EXPECT_TRUE(shows(0, 0, kGreen)) << "magenta is transparent";
      EXPECT_TRUE(shows(1, 0, kGreen)) << "what converts to magenta is transparent";
      // Pixel 2 is the first one past the markers. With the far corner it pins down the cut: a
      // frame taken one place too far right would show frameColour(i + 1).
      EXPECT_TRUE(shows(2, 0, frameColour(i)));
      EXPECT_TRUE(shows(strip.frameWidth - 1, kRockHeight - 1, frameColour(i)));
      EXPECT_TRUE(shows(strip.frameWidth, 0, kGreen)) << "nothing drawn beyond the frame";
    }
  }
}

// Both pictures carry the same two marker pixels, but they must vanish from the door and stay
// visible in the background, where the near-magenta one also reads as magenta after conversion.
TEST_F(SpriteSheets, DoorIsKeyedAndBackgroundDrawsMagenta) {
  saveEveryPicture(dir);
  dir.runLoader(loadSprites);

  SDL_Surface* door = game.sprites.exitSprite;
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->w, kDoorSize);
  EXPECT_EQ(door->h, kDoorSize);
  drawOnGreen(door);
  EXPECT_TRUE(shows(0, 0, kGreen));
  EXPECT_TRUE(shows(1, 0, kGreen));
  EXPECT_TRUE(shows(kDoorSize - 1, kDoorSize - 1, kDoorFrame));

  SDL_Surface* background = game.sprites.backgroundSprite;
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->w, kScreenWidth);
  EXPECT_EQ(background->h, kScreenHeight);
  drawOnGreen(background);
  EXPECT_TRUE(shows(0, 0, kMagenta)) << "the background is drawn opaque";
  EXPECT_TRUE(shows(1, 0, kMagenta));
  EXPECT_TRUE(shows(2, 0, kSky));
  EXPECT_TRUE(shows(kScreenWidth - 1, kScreenHeight - 1, kStone));
}

// The picture's own depth is free: palette and alpha pictures convert alike.
TEST_F(SpriteSheets, PicturesOfAnyDepthConvertToSixteenBits) {
  struct DepthCase {
    const char* name;
    int depth;
    Uint32 alphaMask;
  };
  const DepthCase depths[] = {{"8-bit palette", 8, 0}, {"32-bit with alpha", 32, 0xFF000000}};
  for (const DepthCase& depthCase : depths) {
    SCOPED_TRACE(depthCase.name);
    SDL_Surface* picture =
        depthCase.depth == 8
            ? SDL_CreateRGBSurface(SDL_SWSURFACE, kDoorSize, kDoorSize, 8, 0, 0, 0, 0)
            : SDL_CreateRGBSurface(SDL_SWSURFACE, kDoorSize, kDoorSize, 32, 0x00FF0000, 0x0000FF00,
                                   0x000000FF, depthCase.alphaMask);
    // An 8-bit pixel is an index into the palette, so both colours must be in place before
    // anything is painted.
    if (depthCase.depth == 8) {
      SDL_Color palette[] = {{kMagenta.red, kMagenta.green, kMagenta.blue, 0},
                             {kDoorFrame.red, kDoorFrame.green, kDoorFrame.blue, 0}};
      SDL_SetColors(picture, palette, 0, 2);
    }
    fillRect(picture, 0, 0, kDoorSize, kDoorSize, kDoorFrame);
    setPixel(picture, 0, 0, kMagenta);
    savePicture(picture, dir.dataFile("exit.bmp"));

    dir.runLoader(loadSprites);
    ASSERT_NE(game.sprites.exitSprite, nullptr);
    drawOnGreen(game.sprites.exitSprite);
    EXPECT_TRUE(shows(0, 0, kGreen));
    EXPECT_TRUE(shows(1, 0, kDoorFrame));
    // The next round loads into the same members, which would lose this round's surfaces if they
    // were not freed first.
    freeSprites();
  }
}

// Whatever a picture lacks of its rectangles stays black, and opaque.
TEST_F(SpriteSheets, PicturesSmallerThanTheirRectanglesLeaveBlack) {
  savePicture(makePicture(100, 50, kSky), dir.dataFile("back.bmp"));
  // Two frames and a half, 8 pixels high.
  savePicture(makePicture(40, 8, kStone), dir.dataFile("hero.bmp"));
  dir.runLoader(loadSprites);

  // The picture covers x 0 to 99 and y 0 to 49, so (99, 49) is its last pixel and its neighbours
  // to the right and below are already filler.
  drawOnGreen(game.sprites.backgroundSprite);
  EXPECT_TRUE(shows(99, 49, kSky));
  EXPECT_TRUE(shows(100, 49, kBlack));
  EXPECT_TRUE(shows(99, 50, kBlack));
  EXPECT_TRUE(shows(kScreenWidth - 1, kScreenHeight - 1, kBlack));

  const auto& hero = game.sprites.heroFrames;
  for (SDL_Surface* frame : hero) {
    ASSERT_NE(frame, nullptr) << "every frame is cut, filled or not";
  }
  drawOnGreen(hero[1]);
  EXPECT_TRUE(shows(15, 7, kStone));
  EXPECT_TRUE(shows(15, 8, kBlack));
  // Frame 2 starts at x = 32 and the picture ends at 40, so columns 0 to 7 are stone and the rest
  // black. Frame 3 would start at 48, wholly outside the picture.
  drawOnGreen(hero[2]);
  EXPECT_TRUE(shows(7, 0, kStone));
  EXPECT_TRUE(shows(8, 0, kBlack));
  EXPECT_TRUE(isAllBlack(hero[3]));
  EXPECT_TRUE(isAllBlack(hero[kHeroFrameCount - 1]));
}

// Strips without a file stay null, while the background and door are made anyway, so drawing code
// can count on those two but not on the frames.
TEST_F(SpriteSheets, WithoutPicturesOnlyABlackBackgroundAndDoorExist) {
  dir.runLoader(loadSprites);

  SDL_Surface* background = game.sprites.backgroundSprite;
  SDL_Surface* door = game.sprites.exitSprite;
  ASSERT_NE(background, nullptr);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(background->w, kScreenWidth);
  EXPECT_EQ(background->h, kScreenHeight);
  EXPECT_EQ(door->w, kDoorSize);
  EXPECT_EQ(door->h, kDoorSize);
  EXPECT_TRUE(isAllBlack(background));
  drawOnGreen(door);
  EXPECT_TRUE(shows(0, 0, kBlack)) << "a black square: black is not the key";
  EXPECT_TRUE(shows(kDoorSize - 1, kDoorSize - 1, kBlack));
  expectEveryStripFrameEmpty();
}

// SDL_FreeSurface releases a surface only when its last reference goes, so a
// second reference taken here shows whether freeSprites released each surface
// exactly once; the test then drops its own.
TEST_F(SpriteSheets, FreeSpritesReleasesEverySurfaceOnceAndEmptiesTheSet) {
  for (const bool withPictures : {true, false}) {
    SCOPED_TRACE(withPictures ? "every picture" : "no picture");
    // A directory for each round: with a shared one, the first round's pictures would still be
    // there for the round that needs none.
    ScratchDataDir scratch;
    if (withPictures) {
      saveEveryPicture(scratch);
    }
    scratch.runLoader(loadSprites);
    std::vector<SDL_Surface*> made = everyStripFrame();
    made.push_back(game.sprites.backgroundSprite);
    made.push_back(game.sprites.exitSprite);
    // Without pictures the strip frames are null and have no reference count to raise. With them,
    // 2 + 18 + 3 * 8 = 44 surfaces remain.
    made.erase(std::remove(made.begin(), made.end(), nullptr), made.end());
    EXPECT_EQ(made.size(), withPictures ? 2u + kHeroFrameCount + 3 * kRockFrameCount : 2u);
    for (SDL_Surface* surface : made) {
      ++surface->refcount;
    }

    freeSprites();

    // The count went from 1 to 2 above, so a single release leaves 1, and a surface that was
    // forgotten still shows 2. The call below then drops the last reference.
    for (SDL_Surface* surface : made) {
      EXPECT_EQ(surface->refcount, 1) << "released " << 2 - surface->refcount << " times";
      SDL_FreeSurface(surface);
    }
    EXPECT_EQ(game.sprites.backgroundSprite, nullptr);
    EXPECT_EQ(game.sprites.exitSprite, nullptr);
    expectEveryStripFrameEmpty();
  }
}

// Raw 16-bit pixel values, read under a lock, as an accelerated surface needs.
Uint16 pixelAt(SDL_Surface* surface, int x, int y) {
  SDL_LockSurface(surface);
  // The pitch is in bytes and may exceed the width times two, so the row is found with byte
  // arithmetic before the cast to 16-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  const Uint16 pixel = reinterpret_cast<const Uint16*>(row)[x];
  SDL_UnlockSurface(surface);
  return pixel;
}

// A pattern no sprite matches for long, so every pixel shows what covered it.
Uint16 patternAt(int x, int y) { return static_cast<Uint16>(x * 131 + y * 977 + 5); }

// Writes raw values straight into the pixels, without colour mapping, so that pixelAt can be
// compared with patternAt bit for bit.
void fillDisplayWithPattern() {
  SDL_LockSurface(game.screen);
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(game.screen->pixels) +
                                          y * game.screen->pitch);
    for (int x = 0; x < kScreenWidth; ++x) {
      row[x] = patternAt(x, y);
    }
  }
  SDL_UnlockSurface(game.screen);
}

// Each keyed sprite of the real artwork covers exactly its own pixels that are
// not the key, and nothing else, every time it is drawn.
TEST_F(SpriteSheets, KeyedSpritesOfTheRealArtworkDrawExactlyTheirOwnPixels) {
  for (const char* file :
       {"back.bmp", "exit.bmp", "hero.bmp", "rock-big.bmp", "rock-med.bmp", "rock-lit.bmp"}) {
    writeBytes(dir.dataFile(file), readBytes(std::string(TALUSFALL_SOURCE_DIR "/data/") + file));
  }
  dir.runLoader(loadSprites);
  std::vector<SDL_Surface*> keyed = everyStripFrame();
  keyed.push_back(game.sprites.exitSprite);
  // An offset from the corner leaves room on the display for checking the border around the
  // sprite.
  constexpr int kLeft = 5;
  constexpr int kTop = 7;
  for (size_t index = 0; index < keyed.size(); ++index) {
    SCOPED_TRACE("keyed sprite " + std::to_string(index));
    SDL_Surface* sprite = keyed[index];
    ASSERT_NE(sprite, nullptr);
    const Uint32 key = sprite->format->colorkey;
    // By the second drawing pixelAt has locked and unlocked the sprite, so this also shows that
    // reading its pixels does not change how it draws.
    for (int drawing = 0; drawing < 2; ++drawing) {
      fillDisplayWithPattern();
      SDL_Rect at = {kLeft, kTop, 0, 0};
      SDL_BlitSurface(sprite, nullptr, game.screen, &at);
      int mismatches = 0;
      // The scan goes one pixel beyond each edge to catch stray drawing: a sprite 16 wide at x = 5
      // is checked from x = 4 to 21.
      for (int y = kTop - 1; y <= kTop + sprite->h; ++y) {
        for (int x = kLeft - 1; x <= kLeft + sprite->w; ++x) {
          const bool inside =
              x >= kLeft && x < kLeft + sprite->w && y >= kTop && y < kTop + sprite->h;
          // Testing inside first keeps pixelAt from reading beyond the sprite's own pixels.
          const Uint16 own = inside ? pixelAt(sprite, x - kLeft, y - kTop) : 0;
          const Uint16 expected = inside && own != key ? own : patternAt(x, y);
          mismatches += pixelAt(game.screen, x, y) != expected ? 1 : 0;
        }
      }
      EXPECT_EQ(mismatches, 0) << "drawing " << drawing;
    }
  }
}

}  // namespace
