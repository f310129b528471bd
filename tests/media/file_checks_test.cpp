// A picture's header is read for its sides before SDL's reader sees it: in the
// old 12-byte header form each side is 16 bits, in the later forms 32 bits
// (height negative for rows stored top-down). Each side counts on its own.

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
// colour planes (1) and bits per pixel (24), as a real picture goes on.
std::vector<Uint8> bmpStart(HeaderForm form, int32_t width, int32_t height) {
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
  appendLittleEndian(bytes, 24, 2);
  bytes.resize(14 + infoSize, 0);
  return bytes;
}

TEST(PictureHeaders, EachSideOfEitherHeaderFormIsCheckedOnItsOwn) {
  struct Case {
    const char* what;
    HeaderForm form;
    int32_t width;
    int32_t height;
    bool plausible;
  };
  const Case cases[] = {
      {"the console's screen", HeaderForm::Old, 320, 240, true},
      {"as large as a picture may be", HeaderForm::Old, 4096, 4096, true},
      {"one column too wide", HeaderForm::Old, 4097, 16, false},
      {"one row too tall", HeaderForm::Old, 16, 4097, false},
      {"a sliver as tall as 16 bits go", HeaderForm::Old, 1, 0xFFFF, false},
      {"as wide as 16 bits go", HeaderForm::Old, 0xFFFF, 1, false},
      {"the console's screen", HeaderForm::Later, 320, 240, true},
      {"rows top-down", HeaderForm::Later, 320, -240, true},
      {"as large as a picture may be", HeaderForm::Later, 4096, -4096, true},
      {"one column too wide", HeaderForm::Later, 4097, 16, false},
      {"one row too tall", HeaderForm::Later, 16, 4097, false},
      {"one row too tall, top-down", HeaderForm::Later, 16, -4097, false},
      {"wider than 16 bits go", HeaderForm::Later, 0x10010, 1, false},
  };
  for (const Case& c : cases) {
    std::vector<Uint8> bytes = bmpStart(c.form, c.width, c.height);
    SDL_RWops* file = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(isPlausibleBmp(file, "data/test.bmp"), c.plausible)
        << (c.form == HeaderForm::Old ? "old header, " : "later header, ") << c.what << ", "
        << c.width << " x " << c.height;
    EXPECT_EQ(SDL_RWtell(file), 0) << "left at its start for the reader";
    SDL_RWclose(file);
  }
}

}  // namespace
