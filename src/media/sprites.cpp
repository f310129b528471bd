#include "media/sprites.h"

#include "media/file_checks.h"
#include "platform/device.h"
#include "shell/game_state.h"

namespace {

constexpr int kSpriteDepth = 16;
constexpr int kStripHeight = 16;

struct StripFile {
  const char* path;
  int frameWidth;
};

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

// A lone picture: its surface exists even when the file does not, black.
SDL_Surface* loadSingle(const char* path, int width, int height, bool keyed) {
  SDL_Surface* picture = loadPicture(path);
  SDL_Surface* sprite = createSprite(width, height);
  if (sprite != nullptr) {
    copyFrom(picture, 0, sprite);
    prepareCutSprite(sprite, keyed);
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
    prepareCutSprite(frames[i], /*keyed=*/true);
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

SDL_Surface* loadPicture(const char* path) {
  SDL_RWops* file = openDataFile(path);
  if (file == nullptr) {
    return nullptr;
  }
  if (!isAffordableBmp(file, path)) {
    closeDataFile(file);
    return nullptr;
  }
  SDL_Surface* picture = SDL_LoadBMP_RW(file, 1);  // closes the file
  if (picture == nullptr) {
    reportLoadFailure(path, SDL_GetError());
    return nullptr;
  }
  // Cut as opaque pixels, whatever the depth: an alpha channel would blend a
  // clear pixel to black, and the colour key alone decides what is transparent.
  SDL_SetAlpha(picture, 0, SDL_ALPHA_OPAQUE);
  return picture;
}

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
