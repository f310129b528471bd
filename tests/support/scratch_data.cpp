/*
 * Builds the input files that loaders are tested on, without any stored in the source tree.
 * Pictures are drawn on SDL surfaces and encoded to BMP in memory, sounds are assembled field by
 * field as WAV, and both are plain byte vectors until writeBytes puts them on disk. A test can
 * therefore alter or cut the bytes before a loader, run from inside the scratch directory, reads
 * them.
 */
#include "support/scratch_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/game_fixture.h"

namespace {

constexpr int kShortBytes = 2;
constexpr int kLongBytes = 4;

constexpr uint32_t kWaveRate = 22050;
constexpr uint16_t kWaveBits = 16;
constexpr uint16_t kWaveChannels = 1;
constexpr uint16_t kPcmFormat = 1;
constexpr uint32_t kFormatChunkSize = 16;
// 4 for "WAVE", 8 + 16 for the format chunk with its tag and length, and 8 for the data chunk's
// tag and length.
constexpr uint32_t kRiffHeaderBytes = 36;  // from "WAVE" up to the samples
constexpr int kSawPeriod = 64;
constexpr int kSawStep = 64;

constexpr int kPictureDepth = 24;
constexpr int kBmpHeadersRoom = 1024;  // file and info headers, with room to spare
// Also covers row padding: a 24-bit row one pixel wide takes 3 bytes padded to 4.
constexpr int kMostBytesPerPixel = 4;

}  // namespace

ScratchDataDir::ScratchDataDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "talusfall-media-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
  // string.
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a scratch directory from " << pattern;
    // root stays empty, which tells the destructor there is nothing to remove.
    return;
  }
  root = pattern;
  std::filesystem::create_directory(std::filesystem::path(root) / "data");
}

ScratchDataDir::~ScratchDataDir() {
  if (!root.empty()) {
    std::error_code ignored;
    // The overload with an error code reports failure without throwing, as a destructor must not
    // throw.
    std::filesystem::remove_all(root, ignored);
  }
}

std::string ScratchDataDir::dataFile(const std::string& name) const {
  return (std::filesystem::path(root) / "data" / name).string();
}

// The working directory belongs to the whole process, so other threads see the change while the
// loader runs.
void ScratchDataDir::runLoader(void (*loader)()) const {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(root);
  loader();
  std::filesystem::current_path(previous);
}

void writeBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(file.good()) << "cannot write " << path;
}

// A file that cannot be opened gives an empty result, the same as an empty file.
Bytes readBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Lowest byte first: 22050 is 0x5622, so two bytes of it are 0x22, 0x56. Bytes above byteCount are
// dropped.
void appendLittleEndian(Bytes& bytes, uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) {
    bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
}

void appendText(Bytes& bytes, const char* text) {
  // The length leaves out the terminating zero, so a four-letter tag adds exactly four bytes.
  bytes.insert(bytes.end(), text, text + std::char_traits<char>::length(text));
}

SDL_Surface* makePicture(int width, int height, Rgb colour) {
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, kPictureDepth, 0xFF0000,
                                              0x00FF00, 0x0000FF, 0);
  fillRect(picture, 0, 0, width, height, colour);
  return picture;
}

void fillRect(SDL_Surface* surface, int x, int y, int width, int height, Rgb colour) {
  SDL_Rect area = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                   static_cast<Uint16>(height)};
  SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, colour.red, colour.green, colour.blue));
}

void setPixel(SDL_Surface* surface, int x, int y, Rgb colour) {
  fillRect(surface, x, y, 1, 1, colour);
}

Bytes pictureFileBytes(SDL_Surface* picture) {
  // SDL cannot grow this buffer, so it is made larger than the file can be: 10 by 10 pixels get
  // 400 + 1024 bytes. It must not be resized while SDL writes into it.
  Bytes bytes(static_cast<size_t>(picture->w) * picture->h * kMostBytesPerPixel + kBmpHeadersRoom);
  SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  // The last 0 keeps the stream open after saving, because its position is still needed.
  EXPECT_EQ(SDL_SaveBMP_RW(picture, memory, 0), 0) << SDL_GetError();
  // Saving leaves the position at the end of the file, which gives its true length.
  bytes.resize(static_cast<size_t>(SDL_RWtell(memory)));
  SDL_RWclose(memory);
  SDL_FreeSurface(picture);
  return bytes;
}

void savePicture(SDL_Surface* picture, const std::string& path) {
  writeBytes(path, pictureFileBytes(picture));
}

bool isAllBlack(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (!isColour(surface, x, y, 0, 0, 0)) {
        return false;
      }
    }
  }
  return true;
}

// For 100 samples the data takes 200 bytes, the RIFF length says 236, and the file is 244 bytes:
// that length leaves out "RIFF" and itself.
Bytes waveBytes(int sampleCount) {
  const uint32_t dataBytes = static_cast<uint32_t>(sampleCount) * (kWaveBits / 8);
  const uint16_t frameBytes = kWaveChannels * (kWaveBits / 8);
  Bytes bytes;
  appendText(bytes, "RIFF");
  appendLittleEndian(bytes, kRiffHeaderBytes + dataBytes, kLongBytes);
  appendText(bytes, "WAVE");
  appendText(bytes, "fmt ");
  appendLittleEndian(bytes, kFormatChunkSize, kLongBytes);
  appendLittleEndian(bytes, kPcmFormat, kShortBytes);
  appendLittleEndian(bytes, kWaveChannels, kShortBytes);
  appendLittleEndian(bytes, kWaveRate, kLongBytes);
  appendLittleEndian(bytes, kWaveRate * frameBytes, kLongBytes);
  appendLittleEndian(bytes, frameBytes, kShortBytes);
  appendLittleEndian(bytes, kWaveBits, kShortBytes);
  appendText(bytes, "data");
  appendLittleEndian(bytes, dataBytes, kLongBytes);
  for (int i = 0; i < sampleCount; ++i) {
    // Climbs from 0 to 63 * 64 = 4032 and drops back, about 345 times a second.
    const auto sample = static_cast<int16_t>((i % kSawPeriod) * kSawStep);
    appendLittleEndian(bytes, static_cast<uint16_t>(sample), kShortBytes);
  }
  return bytes;
}
