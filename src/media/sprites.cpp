#include "media/sprites.h"

#include <cstdint>
#include <cstdlib>

#include "shell/game_state.h"

namespace {

constexpr int kSpriteDepth = 16;
constexpr int kStripHeight = 16;

struct StripFile {
  const char* path;
  int frameWidth;
};

// Pictures with a side beyond this are refused unread. The BMP reader
// allocates and clears the whole picture before it reads one pixel, so a header
// of a few bytes claiming 60000 x 60000 pixels would cost gigabytes and seconds;
// no picture of a 320 x 240 game comes near it.
constexpr int64_t kLargestPictureSide = 4096;

// Where a BMP keeps its sides: after the 14-byte file header come the size of
// the info header, then width and height, 16 bits each in the old 12-byte
// header and 32 bits each (height negative for top-down rows) in later ones.
constexpr int kInfoHeaderSizeAt = 14;
constexpr int kWidthAt = 18;
constexpr int kCoreHeaderSize = 12;
constexpr int kHeaderPrefixSize = 26;  // up to the end of both sides
constexpr int kShortSideBytes = 2;
constexpr int kLongSideBytes = 4;
constexpr int kInfoHeaderSizeBytes = 4;

uint32_t littleEndian(const Uint8* bytes, int byteCount) {
  uint32_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

// Reads the header's claimed sides; false for a header too short to hold them.
bool hasPlausibleSize(SDL_RWops* file) {
  Uint8 header[kHeaderPrefixSize];
  if (SDL_RWread(file, header, 1, kHeaderPrefixSize) != kHeaderPrefixSize) {
    return false;
  }
  int64_t width = 0;
  int64_t height = 0;
  if (littleEndian(header + kInfoHeaderSizeAt, kInfoHeaderSizeBytes) == kCoreHeaderSize) {
    width = littleEndian(header + kWidthAt, kShortSideBytes);
    height = littleEndian(header + kWidthAt + kShortSideBytes, kShortSideBytes);
  } else {
    width = static_cast<int32_t>(littleEndian(header + kWidthAt, kLongSideBytes));
    height = static_cast<int32_t>(littleEndian(header + kWidthAt + kLongSideBytes, kLongSideBytes));
  }
  return std::abs(width) <= kLargestPictureSide && std::abs(height) <= kLargestPictureSide;
}

SDL_Surface* loadPicture(const char* path) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) {
    return nullptr;
  }
  if (!hasPlausibleSize(file) || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    return nullptr;
  }
  return SDL_LoadBMP_RW(file, 1);  // closes the file
}

SDL_Surface* createSprite(int width, int height) {
  return SDL_CreateRGBSurface(SDL_SRCCOLORKEY, width, height, kSpriteDepth, 0, 0, 0, 0);
}

// Copies the rectangle at (x, 0) of the picture into the sprite's top-left
// corner, converting it to the sprite's format; a missing picture copies nothing.
void copyFrom(SDL_Surface* picture, int x, SDL_Surface* sprite) {
  if (picture == nullptr) {
    return;
  }
  SDL_Rect source = {static_cast<Sint16>(x), 0, static_cast<Uint16>(sprite->w),
                     static_cast<Uint16>(sprite->h)};
  SDL_Rect destination = {0, 0, 0, 0};
  SDL_UpperBlit(picture, &source, sprite, &destination);
}

// Magenta as the display stores it: the key is compared after conversion, so
// any colour that converts to the same 16-bit value is transparent too.
void setTransparentColour(SDL_Surface* sprite) {
  SDL_SetColorKey(sprite, SDL_SRCCOLORKEY, SDL_MapRGB(game.screen->format, 255, 0, 255));
}

// A lone picture: its surface exists even when the file does not, black.
SDL_Surface* loadSingle(const char* path, int width, int height, bool keyed) {
  SDL_Surface* picture = loadPicture(path);
  SDL_Surface* sprite = createSprite(width, height);
  if (sprite != nullptr) {
    copyFrom(picture, 0, sprite);
    if (keyed) {
      setTransparentColour(sprite);
    }
  }
  SDL_FreeSurface(picture);
  return sprite;
}

// A strip of frames side by side: without its file every frame stays empty.
template <size_t N>
void loadStrip(const StripFile& strip, std::array<SDL_Surface*, N>& frames) {
  SDL_Surface* picture = loadPicture(strip.path);
  if (picture == nullptr) {
    return;
  }
  for (size_t i = 0; i < N; ++i) {
    frames[i] = createSprite(strip.frameWidth, kStripHeight);
    if (frames[i] == nullptr) {
      continue;
    }
    copyFrom(picture, static_cast<int>(i) * strip.frameWidth, frames[i]);
    setTransparentColour(frames[i]);
  }
  SDL_FreeSurface(picture);
}

template <size_t N>
void freeAll(std::array<SDL_Surface*, N>& frames) {
  for (SDL_Surface*& frame : frames) {
    SDL_FreeSurface(frame);
    frame = nullptr;
  }
}

}  // namespace

void loadSprites() {
  SpriteSet& sprites = game.sprites;
  sprites.backgroundSprite =
      loadSingle("data/back.bmp", kScreenWidth, kScreenHeight, /*keyed=*/false);
  sprites.exitSprite = loadSingle("data/exit.bmp", kDoorSize, kDoorSize, /*keyed=*/true);
  loadStrip({"data/hero.bmp", kHeroSize}, sprites.heroFrames);
  loadStrip({"data/rock-big.bmp", kBigRockWidth}, sprites.bigRockFrames);
  loadStrip({"data/rock-med.bmp", kMediumRockWidth}, sprites.mediumRockFrames);
  loadStrip({"data/rock-lit.bmp", kLittleRockWidth}, sprites.littleRockFrames);
}

void freeSprites() {
  SpriteSet& sprites = game.sprites;
  SDL_FreeSurface(sprites.exitSprite);
  sprites.exitSprite = nullptr;
  freeAll(sprites.heroFrames);
  freeAll(sprites.bigRockFrames);
  freeAll(sprites.mediumRockFrames);
  freeAll(sprites.littleRockFrames);
  SDL_FreeSurface(sprites.backgroundSprite);
  sprites.backgroundSprite = nullptr;
}
