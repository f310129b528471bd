#include "media/file_checks.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/device.h"
#include "platform/regular_file.h"

namespace {

// Where a BMP keeps its sides and depth: after the 14-byte file header come
// the size of the info header, then width, height, planes and bits per pixel,
// the sides 16 bits each in the old 12-byte header and 32 bits each (height
// negative for top-down rows) in later ones.
constexpr int kInfoHeaderSizeAt = 14;
constexpr int kWidthAt = 18;
constexpr int kCoreHeaderSize = 12;
constexpr int kLaterPrefixSize = 30;  // up to the end of the depth in the later header
constexpr int kShortSideBytes = 2;
constexpr int kLongSideBytes = 4;
constexpr int kPlanesBytes = 2;
constexpr int kDepthBytes = 2;
constexpr int kInfoHeaderSizeBytes = 4;
constexpr int64_t kBitsPerByte = 8;

// A WAV file starts "RIFF", four bytes of length, "WAVE", then its chunks,
// each a four-letter name and four bytes of length; the format chunk holds
// the encoding, the channels and the rate. Writers put it first or after a
// chunk or two of notes.
constexpr int kWaveTagAt = 8;
constexpr int kFirstChunkAt = 12;
constexpr int kTagSize = 4;
constexpr int kChunkHeadSize = 8;
constexpr int kRateInFormatAt = 4;
constexpr int kRateBytes = 4;
constexpr int kWaveSearchSize = 256;  // of the file's start, for the format chunk
constexpr const char* kNotAffordablePicture = "its pixels would take more than 2 MiB";

uint32_t littleEndian(const Uint8* bytes, int byteCount) {
  uint32_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

int64_t fileSize(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0 ? static_cast<int64_t>(status.st_size) : 0;
}

// The rate in the format chunk among the first size bytes, or 0 when there
// is none there.
uint32_t waveRate(const Uint8* bytes, int size) {
  int at = kFirstChunkAt;
  while (at + kChunkHeadSize <= size) {
    const uint32_t length = littleEndian(bytes + at + kTagSize, 4);
    const int body = at + kChunkHeadSize;
    if (std::memcmp(bytes + at, "fmt ", kTagSize) == 0) {
      return body + kRateInFormatAt + kRateBytes <= size
                 ? littleEndian(bytes + body + kRateInFormatAt, kRateBytes)
                 : 0;
    }
    if (length > static_cast<uint32_t>(size)) {
      return 0;
    }
    at = body + static_cast<int>(length) + static_cast<int>(length % 2);  // chunks are padded
  }
  return 0;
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
  if (status.st_size > kMostDataFileBytes) {
    reportLoadFailure(path, "larger than the 2 MiB a data file may be");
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

bool isAffordableBmp(SDL_RWops* file, const char* path) {
  Uint8 header[kLaterPrefixSize];
  // Too short to claim anything, the reader refuses it itself.
  if (!readFileStart(file, path, header, kWidthAt)) {
    return true;
  }
  const bool old =
      littleEndian(header + kInfoHeaderSizeAt, kInfoHeaderSizeBytes) == kCoreHeaderSize;
  const int sideBytes = old ? kShortSideBytes : kLongSideBytes;
  const int depthAt = kWidthAt + 2 * sideBytes + kPlanesBytes;
  if (!readFileStart(file, path, header, depthAt + kDepthBytes)) {
    return true;
  }
  int64_t width = littleEndian(header + kWidthAt, sideBytes);
  int64_t height = littleEndian(header + kWidthAt + sideBytes, sideBytes);
  if (!old) {
    width = static_cast<int32_t>(width);
    height = static_cast<int32_t>(height);
  }
  // Both sides are below 2^32, so the area fits; a pixel takes a byte at least.
  const int64_t area = std::abs(width) * std::abs(height);
  const int64_t depth = littleEndian(header + depthAt, kDepthBytes);
  const int64_t bytesPerPixel =
      depth < kBitsPerByte ? 1 : (depth + kBitsPerByte - 1) / kBitsPerByte;
  if (area > kMostPictureBytes || area * bytesPerPixel > kMostPictureBytes) {
    reportLoadFailure(path, kNotAffordablePicture);
    return false;
  }
  return true;
}

bool isAffordableWave(SDL_RWops* file, const char* path) {
  Uint8 header[kWaveSearchSize];
  const int64_t size = fileSize(path);
  const int searched = size < kWaveSearchSize ? static_cast<int>(size) : kWaveSearchSize;
  if (searched < kFirstChunkAt || !readFileStart(file, path, header, searched) ||
      std::memcmp(header, "RIFF", kTagSize) != 0 ||
      std::memcmp(header + kWaveTagAt, "WAVE", kTagSize) != 0) {
    reportLoadFailure(path, "not a RIFF WAVE sound");
    return false;
  }
  const uint32_t rate = waveRate(header, searched);
  if (rate == 0) {
    reportLoadFailure(path, "no format chunk among its first 256 bytes");
    return false;
  }
  if (rate < kSlowestSoundRate) {
    const std::string reason =
        "its rate of " + std::to_string(rate) + " Hz is below the 8000 Hz a sound may have";
    reportLoadFailure(path, reason.c_str());
    return false;
  }
  return true;
}
