// In the browser SDL_RWFromFile gives only a name for the loaders to look up,
// colour keys do nothing, every surface is a 32-bit RGBA canvas, and fonts are
// the page's: each step is done here another way.

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/device.h"
#include "platform/web/page.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Canvas pixels are bytes R, G, B, A.
constexpr int kBytesPerPixel = 4;
constexpr int kAlphaAt = 3;
constexpr Uint8 kOpaque = 255;
constexpr Uint8 kClear = 0;

// A colour channel as the console's 16-bit (5-6-5) display shows it: cut to
// its top bits, then widened again by repeating them, as SDL does.
Uint8 asDisplayShows(Uint8 channel, int bits) {
  const int kept = channel >> (8 - bits);
  return static_cast<Uint8>((kept << (8 - bits)) | (kept >> (2 * bits - 8)));
}

constexpr int kRedBits = 5;
constexpr int kGreenBits = 6;
constexpr int kBlueBits = 5;

bool isTransparent(const Uint8* pixel) {
  const KeyColour& key = kTransparentColour;
  return pixel[0] == key.red && pixel[1] == key.green && pixel[2] == key.blue;
}

}  // namespace

bool readFileBytes(SDL_RWops* /*file*/, const char* path, int64_t offset, Uint8* bytes, int size) {
  File file(std::fopen(path, "rb"));
  return offset <= LONG_MAX && file != nullptr &&
         std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) == 0 &&
         std::fread(bytes, 1, static_cast<size_t>(size), file.get()) == static_cast<size_t>(size);
}

void closeDataFile(SDL_RWops* file) { SDL_FreeRW(file); }

// Rounds every pixel to what the console shows and, for a keyed sprite, bakes
// the key into the alpha: the key is compared after rounding, as on the console.
void prepareCutSprite(SDL_Surface* sprite, bool keyed) {
  if (SDL_LockSurface(sprite) != 0) {
    return;
  }
  auto* pixels = static_cast<Uint8*>(sprite->pixels);
  const int count = sprite->w * sprite->h;
  for (int i = 0; i < count; ++i) {
    Uint8* pixel = pixels + i * kBytesPerPixel;
    pixel[0] = asDisplayShows(pixel[0], kRedBits);
    pixel[1] = asDisplayShows(pixel[1], kGreenBits);
    pixel[2] = asDisplayShows(pixel[2], kBlueBits);
    pixel[kAlphaAt] = keyed && isTransparent(pixel) ? kClear : kOpaque;
  }
  SDL_UnlockSurface(sprite);
}

void registerFont(const char* path) {
  File file(std::fopen(path, "rb"));
  if (file == nullptr) {
    return;
  }
  std::vector<uint8_t> bytes;
  uint8_t block[4096];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    bytes.insert(bytes.end(), block, block + got);
  }
  addPageFont(path, bytes.data(), static_cast<int32_t>(bytes.size()));
}
