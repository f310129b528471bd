#include "media/file_checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "media/sounds.h"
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
constexpr int64_t kRowAlignment = 4;  // bytes a row is padded to
constexpr int64_t kMebibyte = 1024 * 1024;

// A WAV file starts "RIFF", four bytes of length, "WAVE", then its chunks,
// each a four-letter name, four bytes of length and the body, padded to an
// even length. The format chunk ("fmt ") holds the encoding, the channels,
// the rate, the bytes a second and a block, and the bits per sample; the
// samples are the "data" chunk's.
constexpr int kWaveTagAt = 8;
constexpr int kFirstChunkAt = 12;
constexpr int kTagSize = 4;
constexpr int kChunkHeadSize = 8;
constexpr int kFormatSize = 16;
constexpr int kChannelsAt = 2;
constexpr int kRateAt = 4;
constexpr int kBitsAt = 14;

// Encodings SDL decodes to 16-bit samples: ADPCM from four bits a sample,
// A-law and mu-law from a byte.
constexpr uint16_t kMsAdpcm = 0x0002;
constexpr uint16_t kImaAdpcm = 0x0011;
constexpr uint16_t kALaw = 0x0006;
constexpr uint16_t kMuLaw = 0x0007;
constexpr uint16_t kPcm = 0x0001;
constexpr int64_t kAdpcmSamplesPerByte = 2;
constexpr int64_t kDecodedSampleBytes = 2;

uint32_t littleEndian(const Uint8* bytes, int byteCount) {
  uint32_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

bool isTag(const Uint8* bytes, const char* tag) { return std::memcmp(bytes, tag, kTagSize) == 0; }

// What the chunks of a WAV file hold for its cost.
struct WaveChunks {
  bool hasFormat = false;
  SoundFormat format{};
  bool hasSamples = false;
  uint32_t sampleBytes = 0;  // as the data chunk claims
};

// Walks the chunks from the first on, past each one's body and padding, until
// both the format and the samples are found, the file ends or
// kMostChunksSearched have been seen.
WaveChunks findWaveChunks(SDL_RWops* file, const char* path) {
  WaveChunks chunks;
  int64_t at = kFirstChunkAt;
  for (int seen = 0; seen < kMostChunksSearched && !(chunks.hasFormat && chunks.hasSamples);
       ++seen) {
    Uint8 head[kChunkHeadSize];
    if (!readFileBytes(file, path, at, head, kChunkHeadSize)) {
      break;
    }
    const uint32_t length = littleEndian(head + kTagSize, 4);
    const int64_t body = at + kChunkHeadSize;
    Uint8 format[kFormatSize];
    if (isTag(head, "fmt ") && !chunks.hasFormat &&
        readFileBytes(file, path, body, format, kFormatSize)) {
      chunks.hasFormat = true;
      chunks.format = {static_cast<uint16_t>(littleEndian(format, 2)),
                       static_cast<uint16_t>(littleEndian(format + kChannelsAt, 2)),
                       littleEndian(format + kRateAt, 4),
                       static_cast<uint16_t>(littleEndian(format + kBitsAt, 2))};
    } else if (isTag(head, "data") && !chunks.hasSamples) {
      chunks.hasSamples = true;
      chunks.sampleBytes = length;
    }
    at = body + length + length % 2;
  }
  return chunks;
}

// Classic SDL changes the rate only by doubling or halving, for as long as
// that brings it, counted in whole hundreds of hertz, no further from the
// mixer's. From 0 Hz the doubling never ends, nor from a rate past what its
// int holds, which it takes for one below 0; here the count stops once past
// the room, which such rates pass either way.
int rateSteps(uint32_t rate, int room) {
  const int64_t target = kMixerSettings.rate;
  if (rate / 100 == target / 100) {
    return 0;
  }
  const int64_t high = rate > target ? rate : target;
  int64_t low = rate > target ? target : rate;
  int steps = 0;
  while ((low * 2) / 100 <= high / 100 && steps <= room) {
    low *= 2;
    ++steps;
  }
  return steps;
}

}  // namespace

int64_t soundBytesLoaded(const SoundFormat& format, uint32_t sampleBytes) {
  int64_t samples = sampleBytes;
  int64_t decodedSampleBytes = kDecodedSampleBytes;
  if (format.encoding == kMsAdpcm || format.encoding == kImaAdpcm) {
    samples = sampleBytes * kAdpcmSamplesPerByte;
  } else if (format.encoding != kALaw && format.encoding != kMuLaw) {
    decodedSampleBytes =
        std::max<int64_t>(1, (format.bitsPerSample + kBitsPerByte - 1) / kBitsPerByte);
    samples = sampleBytes / decodedSampleBytes;
  }
  const int64_t frames = samples / std::max<int64_t>(1, format.channels);
  // SDL refuses a rate of 0 itself, before the mixer converts anything.
  const int64_t mixedFrames =
      format.rate == 0 ? 0 : (frames * kMixerSettings.rate + format.rate - 1) / format.rate;
  const int64_t mixedFrameBytes =
      kMixerSettings.channels * static_cast<int64_t>(kMixerSettings.format & 0xFF) / kBitsPerByte;
  return samples * decodedSampleBytes + mixedFrames * mixedFrameBytes;
}

// Unsigned 8-bit samples take two steps, to signed and to 16 bits; one
// channel takes a step to two, six a step, and another even count a halving
// a step while it stays at two or more; a count that does not come to two
// that way is left as it is, and so is its rate. The channels are what SDL
// 1.2 keeps of the count, its low byte. The chain is for the mixer's two
// channels of 16 bits.
int classicConversionSteps(const SoundFormat& format) {
  int steps = format.encoding == kPcm && format.bitsPerSample == 8 ? 2 : 0;
  int channels = format.channels & 0xFF;
  bool rateConverted = true;
  if (channels == 1 || channels == 6) {
    ++steps;
  } else {
    while (channels % 2 == 0 && channels / 2 >= 2) {
      channels /= 2;
      ++steps;
    }
    rateConverted = channels == 2;
  }
  if (!rateConverted) {
    return steps;
  }
  return steps + rateSteps(format.rate, kMostConversionSteps - steps);
}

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

bool isAffordableBmp(SDL_RWops* file, const char* path) {
  Uint8 header[kLaterPrefixSize];
  // Too short to claim anything, the reader refuses it itself.
  if (!readFileBytes(file, path, 0, header, kWidthAt)) {
    return true;
  }
  const bool old =
      littleEndian(header + kInfoHeaderSizeAt, kInfoHeaderSizeBytes) == kCoreHeaderSize;
  const int sideBytes = old ? kShortSideBytes : kLongSideBytes;
  const int depthAt = kWidthAt + 2 * sideBytes + kPlanesBytes;
  if (!readFileBytes(file, path, 0, header, depthAt + kDepthBytes)) {
    return true;
  }
  int64_t width = littleEndian(header + kWidthAt, sideBytes);
  int64_t height = littleEndian(header + kWidthAt + sideBytes, sideBytes);
  if (!old) {
    width = static_cast<int32_t>(width);
    height = static_cast<int32_t>(height);
  }
  const int64_t depth = littleEndian(header + depthAt, kDepthBytes);
  const int64_t bytesPerPixel =
      depth < kBitsPerByte ? 1 : (depth + kBitsPerByte - 1) / kBitsPerByte;
  // A side is below 2^32 and a pixel below 2^13 bytes, so a row fits; one row
  // within the bound times a side fits too.
  const int64_t rowBytes =
      (std::abs(width) * bytesPerPixel + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
  if (rowBytes > kMostPictureBytes || rowBytes * std::abs(height) > kMostPictureBytes) {
    const std::string reason =
        "its pixels would take more than " + std::to_string(kMostPictureBytes / kMebibyte) + " MiB";
    reportLoadFailure(path, reason.c_str());
    return false;
  }
  return true;
}

bool isAffordableWave(SDL_RWops* file, const char* path) {
  Uint8 start[kFirstChunkAt];
  if (!readFileBytes(file, path, 0, start, kFirstChunkAt) || !isTag(start, "RIFF") ||
      !isTag(start + kWaveTagAt, "WAVE")) {
    reportLoadFailure(path, "not a RIFF WAVE sound");
    return false;
  }
  const WaveChunks chunks = findWaveChunks(file, path);
  // Without both SDL refuses the file; past them it would allocate what it
  // finds unchecked.
  if (!chunks.hasFormat || !chunks.hasSamples) {
    const std::string reason =
        "no format and samples among its first " + std::to_string(kMostChunksSearched) + " chunks";
    reportLoadFailure(path, reason.c_str());
    return false;
  }
  const SoundFormat& format = chunks.format;
  if (classicConversionSteps(format) > kMostConversionSteps) {
    const std::string reason = "SDL 1.2 would crash converting its " +
                               std::to_string(format.channels) + "-channel sound at " +
                               std::to_string(format.rate) + " Hz";
    reportLoadFailure(path, reason.c_str());
    return false;
  }
  const int64_t loaded = soundBytesLoaded(format, chunks.sampleBytes);
  if (loaded > kMostSoundBytes) {
    const std::string reason = "loaded it would take " + std::to_string(loaded) +
                               " bytes, more than the " +
                               std::to_string(kMostSoundBytes / kMebibyte) + " MiB a sound may";
    reportLoadFailure(path, reason.c_str());
    return false;
  }
  return true;
}
