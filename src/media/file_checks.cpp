#include "media/file_checks.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/device.h"
#include "platform/regular_file.h"

namespace {

// No picture of a 320 x 240 game comes near this.
constexpr int64_t kLargestPictureSide = 4096;

// Where a BMP keeps its sides: after the 14-byte file header come the size of
// the info header, then width and height, 16 bits each in the old 12-byte
// header and 32 bits each (height negative for top-down rows) in later ones.
constexpr int kInfoHeaderSizeAt = 14;
constexpr int kWidthAt = 18;
constexpr int kCoreHeaderSize = 12;
constexpr int kBmpPrefixSize = 26;  // up to the end of both sides
constexpr int kShortSideBytes = 2;
constexpr int kLongSideBytes = 4;
constexpr int kInfoHeaderSizeBytes = 4;

// A WAV file starts "RIFF", four bytes of length, "WAVE".
constexpr int kWavePrefixSize = 12;
constexpr int kWaveTagAt = 8;
constexpr int kTagSize = 4;

uint32_t littleEndian(const Uint8* bytes, int byteCount) {
  uint32_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

}  // namespace

void reportLoadFailure(const char* path, const char* reason) {
  const std::string what = std::string("cannot load ") + path;
  reportProblem(what.c_str(), reason);
}

bool isRegularDataFile(const char* path) {
  struct stat status {};
  if (const char* problem = regularFileProblem(path, &status)) {
    reportLoadFailure(path, problem);
    return false;
  }
  return true;
}

SDL_RWops* openDataFile(const char* path) {
  if (!isRegularDataFile(path)) {
    return nullptr;
  }
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) {
    reportLoadFailure(path, SDL_GetError());
  }
  return file;
}

bool isPlausibleBmp(SDL_RWops* file, const char* path) {
  Uint8 header[kBmpPrefixSize];
  if (!readFileStart(file, path, header, kBmpPrefixSize)) {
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

bool isRiffWave(SDL_RWops* file, const char* path) {
  Uint8 header[kWavePrefixSize];
  if (!readFileStart(file, path, header, kWavePrefixSize)) {
    return false;
  }
  return std::memcmp(header, "RIFF", kTagSize) == 0 &&
         std::memcmp(header + kWaveTagAt, "WAVE", kTagSize) == 0;
}
