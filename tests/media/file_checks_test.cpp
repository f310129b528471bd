// A picture's header is read for its sides and depth before SDL's reader sees
// it: in the old 12-byte header form each side is 16 bits, in the later forms
// 32 bits (height negative for rows stored top-down), the depth 16 bits after
// the colour planes in both. The picture they make may take 2 MiB loaded.

#include "media/file_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

enum class HeaderForm { Old, Later };

void appendLittleEndian(std::vector<Uint8>& bytes, uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) {
    bytes.push_back(static_cast<Uint8>(value >> (8 * i)));
  }
}

// The file header and as much of the info header as holds the sides, then the
// colour planes (1) and bits per pixel, as a real picture goes on.
std::vector<Uint8> bmpStart(HeaderForm form, int32_t width, int32_t height, uint16_t depth) {
  const bool old = form == HeaderForm::Old;
  const uint32_t infoSize = old ? 12 : 40;
  const int sideBytes = old ? 2 : 4;
  std::vector<Uint8> bytes = {'B', 'M'};
  appendLittleEndian(bytes, 14 + infoSize, 4);  // file size: no pixels
  appendLittleEndian(bytes, 0, 4);
  appendLittleEndian(bytes, 14 + infoSize, 4);  // where the pixels start
  appendLittleEndian(bytes, infoSize, 4);
  appendLittleEndian(bytes, static_cast<uint32_t>(width), sideBytes);
  appendLittleEndian(bytes, static_cast<uint32_t>(height), sideBytes);
  appendLittleEndian(bytes, 1, 2);
  appendLittleEndian(bytes, depth, 2);
  bytes.resize(14 + infoSize, 0);
  return bytes;
}

TEST(PictureHeaders, EachSideAndTheDepthOfEitherHeaderFormCountTowardsWhatThePictureTakes) {
  struct Case {
    const char* what;
    HeaderForm form;
    int32_t width;
    int32_t height;
    uint16_t depth;
    bool affordable;
  };
  // 836 x 836 pixels of 3 bytes are just under 2 MiB, 837 x 836 just over.
  const Case cases[] = {
      {"the console's screen", HeaderForm::Old, 320, 240, 24, true},
      {"as large as a picture may be", HeaderForm::Old, 836, 836, 24, true},
      {"one column too wide", HeaderForm::Old, 837, 836, 24, false},
      {"one row too tall", HeaderForm::Old, 836, 837, 24, false},
      {"as large as 16-bit sides go", HeaderForm::Old, 0xFFFF, 0xFFFF, 24, false},
      {"a sliver as tall as 16 bits go", HeaderForm::Old, 1, 0xFFFF, 24, true},
      {"the console's screen", HeaderForm::Later, 320, 240, 24, true},
      {"rows top-down", HeaderForm::Later, 320, -240, 24, true},
      {"as large as a picture may be, top-down", HeaderForm::Later, 836, -836, 24, true},
      {"one column too wide", HeaderForm::Later, 837, 836, 24, false},
      {"one row too tall, top-down", HeaderForm::Later, 836, -837, 24, false},
      {"wider than 16 bits go", HeaderForm::Later, 0x10000, 16, 24, false},
      {"taller than 16 bits go", HeaderForm::Later, 16, 0x10000, 24, false},
      {"a sliver as tall as 31 bits go", HeaderForm::Later, 1, 0x7FFFFFFF, 8, false},
      {"a megapixel of 8 bits", HeaderForm::Later, 1024, 1024, 8, true},
      {"a megapixel of 32 bits", HeaderForm::Later, 1024, 1024, 32, false},
      {"a megapixel of 16 bits, old header", HeaderForm::Old, 1024, 1024, 16, true},
      {"a megapixel of 24 bits, old header", HeaderForm::Old, 1024, 1024, 24, false},
      {"two megapixels of 1 bit, still a byte each", HeaderForm::Later, 2048, 1025, 1, false},
  };
  for (const Case& c : cases) {
    std::vector<Uint8> bytes = bmpStart(c.form, c.width, c.height, c.depth);
    SDL_RWops* file = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(isAffordableBmp(file, "data/test.bmp"), c.affordable)
        << (c.form == HeaderForm::Old ? "old header, " : "later header, ") << c.what << ", "
        << c.width << " x " << c.height << " x " << c.depth << " bits";
    EXPECT_EQ(SDL_RWtell(file), 0) << "left at its start for the reader";
    SDL_RWclose(file);
  }
}

}  // namespace
