#include "media/text.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/heap_usage.h"

namespace {

constexpr const char* kStatusLine = "LEVEL 9  LIVES 3  SCORE 12345";
constexpr int kReferenceX = 100;
constexpr int kReferenceY = 100;
constexpr int kRenderedBytesPerPixel = 4;  // blended text is 32-bit with alpha
constexpr int kRepeatedDraws = 500;

bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool isBlack(SDL_Color colour) { return colour.r == 0 && colour.g == 0 && colour.b == 0; }

SDL_Color pixelOf(const std::vector<SDL_Color>& pixels, int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) {
    return SDL_Color{0, 0, 0, 0};
  }
  return pixels[y * kScreenWidth + x];
}

void clearScreen() { SDL_FillRect(game.screen, nullptr, 0); }

class TextDrawing : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    openGameFont();
  }
};

// Whether the font library's own rendering of the text covers this pixel of
// its box.
bool coversPixel(SDL_Surface* rendered, int x, int y) {
  if (x < 0 || y < 0 || x >= rendered->w || y >= rendered->h) {
    return false;
  }
  SDL_LockSurface(rendered);
  const auto* row = static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  SDL_UnlockSurface(rendered);
  Uint8 red = 0, green = 0, blue = 0, alpha = 0;
  SDL_GetRGBA(pixel, rendered->format, &red, &green, &blue, &alpha);
  return alpha > 0;
}

TEST_F(TextDrawing, TheTextBoxHasItsTopLeftCornerAtThePosition) {
  const SDL_Color white = {255, 255, 255, 0};
  SDL_Surface* rendered = TTF_RenderText_Blended(game.font, kStatusLine, white);
  ASSERT_NE(rendered, nullptr) << TTF_GetError();
  clearScreen();
  drawText(game.screen, kStatusLine, kReferenceX, kReferenceY, 255, 255, 255);
  const std::vector<SDL_Color> pixels = screenPixels();
  int mismatches = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool lit = !isBlack(pixelOf(pixels, x, y));
      mismatches += lit == coversPixel(rendered, x - kReferenceX, y - kReferenceY) ? 0 : 1;
    }
  }
  SDL_FreeSurface(rendered);
  EXPECT_EQ(mismatches, 0);
}

// A text partly off the display shows exactly the part of it that is on the
// display, where it would be without the edge.
TEST_F(TextDrawing, ATextPartlyOffTheDisplayIsClippedNotMoved) {
  clearScreen();
  drawText(game.screen, kStatusLine, kReferenceX, kReferenceY, 255, 255, 0);
  const std::vector<SDL_Color> reference = screenPixels();

  struct Placement {
    int x;
    int y;
  };
  const Placement placements[] = {{-3, 50}, {315, 50}, {50, -3}, {50, 236}, {-40, -5}};
  for (const Placement& at : placements) {
    SCOPED_TRACE("text at " + std::to_string(at.x) + "," + std::to_string(at.y));
    clearScreen();
    drawText(game.screen, kStatusLine, at.x, at.y, 255, 255, 0);
    const std::vector<SDL_Color> drawn = screenPixels();
    int litPixels = 0;
    int mismatches = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const SDL_Color expected =
            pixelOf(reference, x - at.x + kReferenceX, y - at.y + kReferenceY);
        const SDL_Color actual = pixelOf(drawn, x, y);
        litPixels += isBlack(actual) ? 0 : 1;
        mismatches += sameColour(expected, actual) ? 0 : 1;
      }
    }
    EXPECT_GT(litPixels, 0) << "the visible part is drawn";
    EXPECT_EQ(mismatches, 0);
  }
}

struct TextColour {
  int red;
  int green;
  int blue;
};

// The colour as the 16-bit display holds it.
SDL_Color onDisplay(TextColour colour) {
  SDL_Color held = {0, 0, 0, 0};
  SDL_GetRGB(SDL_MapRGB(game.screen->format, colour.red, colour.green, colour.blue),
             game.screen->format, &held.r, &held.g, &held.b);
  return held;
}

std::vector<SDL_Color> drawnAlone(const char* text, TextColour colour) {
  clearScreen();
  drawText(game.screen, text, kReferenceX, kReferenceY, colour.red, colour.green, colour.blue);
  return screenPixels();
}

// The later text covers the earlier one wherever it is opaque.
TEST_F(TextDrawing, TheSecondOfTwoTextsAtOnePlaceLiesOnTop) {
  const TextColour white = {255, 255, 255};
  const TextColour red = {255, 0, 0};
  const TextColour orders[][2] = {{white, red}, {red, white}};
  for (const auto& order : orders) {
    const TextColour first = order[0];
    const TextColour second = order[1];
    SCOPED_TRACE(second.green == 0 ? "red on top" : "white on top");
    const std::vector<SDL_Color> secondAlone = drawnAlone(kStatusLine, second);

    clearScreen();
    drawText(game.screen, kStatusLine, kReferenceX, kReferenceY, first.red, first.green,
             first.blue);
    drawText(game.screen, kStatusLine, kReferenceX, kReferenceY, second.red, second.green,
             second.blue);
    const std::vector<SDL_Color> both = screenPixels();

    int covered = 0;
    for (size_t i = 0; i < both.size(); ++i) {
      if (sameColour(secondAlone[i], onDisplay(second))) {
        ++covered;
        EXPECT_TRUE(sameColour(both[i], onDisplay(second))) << "pixel " << i;
      }
    }
    EXPECT_GT(covered, 0);
  }
}

// Only the low 8 bits of each channel count: 511 is 255 and 256 is 0.
TEST_F(TextDrawing, ColourChannelsKeepTheirLowEightBits) {
  const std::vector<SDL_Color> plainRed = drawnAlone(kStatusLine, {255, 0, 0});
  EXPECT_TRUE(sameScreens(plainRed, drawnAlone(kStatusLine, {511, 256, 768})));
}

TEST_F(TextDrawing, NothingIsDrawnWithoutAFontOrForAnEmptyText) {
  struct NothingCase {
    const char* name;
    bool withFont;
    const char* text;
  };
  const NothingCase cases[] = {{"no font", false, kStatusLine}, {"empty text", true, ""}};
  for (const NothingCase& nothing : cases) {
    SCOPED_TRACE(nothing.name);
    TTF_Font* font = game.font;
    if (!nothing.withFont) {
      game.font = nullptr;
    }
    SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, 40, 60, 160));
    const std::vector<SDL_Color> before = screenPixels();
    drawText(game.screen, nothing.text, kReferenceX, kReferenceY, 255, 255, 255);
    EXPECT_TRUE(sameScreens(before, screenPixels()));
    game.font = font;
  }
}

void drawManyTimes() {
  for (int i = 0; i < kRepeatedDraws; ++i) {
    drawText(game.screen, kStatusLine, i % kScreenWidth, i % kScreenHeight, 255, 255, 255);
  }
}

// Each call renders its own surface and releases it: however many texts are
// drawn, the memory in use grows by less than one rendered text. A first round
// fills the caches that the font library and SDL keep for good.
TEST_F(TextDrawing, DrawingLeavesNoSurfaceBehind) {
  // The mixer's thread allocates when it first runs, at a time of its own.
  Mix_CloseAudio();
  int width = 0;
  int height = 0;
  ASSERT_EQ(TTF_SizeText(game.font, kStatusLine, &width, &height), 0);
  const size_t oneRenderedText = static_cast<size_t>(width) * height * kRenderedBytesPerPixel;
  drawManyTimes();

  const long growth = heapGrowthOf(drawManyTimes);
  EXPECT_LT(growth, static_cast<long>(oneRenderedText)) << "grew by " << growth << " bytes";
}

}  // namespace
