// A picture's header is read for its sides and depth before SDL's reader sees
// it: in the old 12-byte header form each side is 16 bits, in the later forms
// 32 bits (height negative for rows stored top-down), the depth 16 bits after
// the colour planes in both. The picture they make may take 16 MiB loaded,
// its rows padded to four bytes.
//
// A sound's chunks are walked for its format and the length its samples
// claim: what SDL 1.2 cannot convert without crashing, and what would take
// more than 1 MiB loaded, decoded and at the mixer's rate, are refused.

#include "media/file_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/wave_files.h"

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

// The check's answer for the bytes as an opened file, which it must leave at
// its start for the reader.
bool isAffordable(bool (*check)(SDL_RWops*, const char*), std::vector<Uint8> bytes,
                  const char* path) {
  SDL_RWops* file = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  if (file == nullptr) {
    ADD_FAILURE() << SDL_GetError();
    return false;
  }
  const bool affordable = check(file, path);
  EXPECT_EQ(SDL_RWtell(file), 0) << "left at its start for the reader";
  SDL_RWclose(file);
  return affordable;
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
  // Rows of 4096 bytes, 4096 of them, are exactly 16 MiB.
  const Case cases[] = {
      {"the console's screen", HeaderForm::Old, 320, 240, 24, true},
      {"as large as a picture may be", HeaderForm::Old, 1365, 4096, 24, true},
      {"one column too wide", HeaderForm::Old, 1366, 4096, 24, false},
      {"one row too tall, by its rows' padding alone", HeaderForm::Old, 1365, 4097, 24, false},
      {"as large as 16-bit sides go", HeaderForm::Old, 0xFFFF, 0xFFFF, 24, false},
      {"a sliver as tall as 16 bits go", HeaderForm::Old, 1, 0xFFFF, 24, true},
      {"the console's screen", HeaderForm::Later, 320, 240, 24, true},
      {"rows top-down", HeaderForm::Later, 320, -240, 24, true},
      {"as large as a picture may be, top-down", HeaderForm::Later, 2048, -2048, 32, true},
      {"one column too wide", HeaderForm::Later, 2049, 2048, 32, false},
      {"one row too tall, top-down", HeaderForm::Later, 2048, -2049, 32, false},
      {"wider than 16 bits go", HeaderForm::Later, 0x10000, 100, 24, false},
      {"taller than 16 bits go", HeaderForm::Later, 100, 0x10000, 24, false},
      {"a sliver as tall as 31 bits go", HeaderForm::Later, 1, 0x7FFFFFFF, 8, false},
      {"as wide as 31 bits go", HeaderForm::Later, 0x7FFFFFFF, 1, 32, false},
      {"16 megapixels of 8 bits", HeaderForm::Later, 4096, 4096, 8, true},
      {"16 megapixels of 16 bits", HeaderForm::Later, 4096, 4096, 16, false},
      {"rows of 8-bit pixels padded to the bound", HeaderForm::Later, 4093, 4096, 8, true},
      {"one padded row more", HeaderForm::Later, 4093, 4097, 8, false},
      {"8 megapixels of 16 bits, old header", HeaderForm::Old, 4096, 2048, 16, true},
      {"8 megapixels of 24 bits, old header", HeaderForm::Old, 4096, 2048, 24, false},
      {"16 megapixels and a row of 1 bit, still a byte each", HeaderForm::Later, 4096, 4097, 1,
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isAffordable(isAffordableBmp, bmpStart(c.form, c.width, c.height, c.depth),
                           "data/test.bmp"),
              c.affordable)
        << (c.form == HeaderForm::Old ? "old header, " : "later header, ") << c.what << ", "
        << c.width << " x " << c.height << " x " << c.depth << " bits";
  }
}

// --- Sounds -------------------------------------------------------------------

constexpr uint16_t kPcm = 0x0001;
constexpr uint16_t kImaAdpcm = 0x0011;
constexpr uint16_t kMuLaw = 0x0007;
constexpr uint32_t kMebibyte = 1024 * 1024;

struct SoundCase {
  const char* what;
  Bytes file;
  bool affordable;
};

// A header whose data chunk claims the bytes; none of them follow.
Bytes soundClaiming(uint16_t encoding, uint16_t channels, uint16_t bits, uint32_t rate,
                    int64_t claimedBytes, std::vector<WaveChunk> before = {}) {
  WaveFile wave;
  wave.encoding = encoding;
  wave.channels = channels;
  wave.bitsPerSample = bits;
  wave.rate = rate;
  wave.claimedBytes = claimedBytes;
  wave.before = std::move(before);
  return waveFileBytes(wave);
}

// A second of the game's own kind of sound, 16-bit mono at 22050 Hz, after
// the chunks.
Bytes ordinarySoundAfter(std::vector<WaveChunk> before) {
  return soundClaiming(kPcm, 1, 16, 22050, 44100, std::move(before));
}

void expectAffordability(const SoundCase& c) {
  EXPECT_EQ(isAffordable(isAffordableWave, c.file, "data/test.wav"), c.affordable) << c.what;
}

TEST(SoundHeaders, WhatASoundTakesDecodedAndAtTheMixersRateIsBoundedClaimsIncluded) {
  // 16-bit stereo at 22050 Hz is what the mixer plays: 512 KiB of it take
  // 512 KiB decoded and 512 KiB mixed, 1 MiB.
  const SoundCase cases[] = {
      {"a second of the game's own kind", soundClaiming(kPcm, 1, 16, 22050, 44100), true},
      {"a second at 6000 Hz", soundClaiming(kPcm, 1, 16, 6000, 12000), true},
      {"16-bit stereo as the mixer plays it, at the bound",
       soundClaiming(kPcm, 2, 16, 22050, 512 * 1024), true},
      {"one frame more", soundClaiming(kPcm, 2, 16, 22050, 512 * 1024 + 4), false},
      {"8-bit mono at 8000 Hz, at the bound", soundClaiming(kPcm, 1, 8, 8000, 87199), true},
      {"one sample more", soundClaiming(kPcm, 1, 8, 8000, 87200), false},
      {"IMA ADPCM, four bits a sample decoded to 16, at the bound",
       soundClaiming(kImaAdpcm, 1, 4, 22050, 87381), true},
      {"one byte more", soundClaiming(kImaAdpcm, 1, 4, 22050, 87382), false},
      {"mu-law, a byte a sample decoded to 16, at the bound",
       soundClaiming(kMuLaw, 1, 8, 22050, 174762), true},
      {"one byte more", soundClaiming(kMuLaw, 1, 8, 22050, 174763), false},
      {"as many bytes of 8-bit samples", soundClaiming(kPcm, 1, 8, 22050, 174763), true},
      {"no samples at all", soundClaiming(kPcm, 1, 16, 22050, 0), true},
      {"2 MiB of IMA ADPCM at 8000 Hz", soundClaiming(kImaAdpcm, 1, 4, 8000, 2 * kMebibyte), false},
      {"2 MiB of mu-law at 8000 Hz", soundClaiming(kMuLaw, 1, 8, 8000, 2 * kMebibyte), false},
      {"2 MiB of 8-bit samples at 8000 Hz", soundClaiming(kPcm, 1, 8, 8000, 2 * kMebibyte), false},
      {"a claim of 1 GiB in a file of a few bytes", soundClaiming(kPcm, 1, 16, 22050, 1 << 30),
       false},
      {"a claim of nearly 4 GiB", soundClaiming(kPcm, 1, 16, 22050, 0xFFFFFFF0u), false},
  };
  for (const SoundCase& c : cases) {
    expectAffordability(c);
  }
}

TEST(SoundHeaders, OnlyRatesAndChannelsThatClassicSdlCannotConvertAreRefused) {
  // Classic SDL 1.2 has room for nine steps: an 8-bit sample takes two, one
  // channel one, each doubling or halving of the rate one.
  const SoundCase cases[] = {
      {"8-bit mono at the slowest rate", soundClaiming(kPcm, 1, 8, 173, 1), true},
      {"one hertz slower", soundClaiming(kPcm, 1, 8, 172, 1), false},
      {"16-bit mono at the slowest rate", soundClaiming(kPcm, 1, 16, 44, 2), true},
      {"one hertz slower", soundClaiming(kPcm, 1, 16, 43, 2), false},
      {"IMA ADPCM, decoded to 16 bits, at the slowest rate", soundClaiming(kImaAdpcm, 1, 4, 44, 1),
       true},
      {"one hertz slower", soundClaiming(kImaAdpcm, 1, 4, 43, 1), false},
      {"16-bit stereo at the slowest rate", soundClaiming(kPcm, 2, 16, 22, 4), true},
      {"one hertz slower", soundClaiming(kPcm, 2, 16, 21, 4), false},
      {"8-bit in six channels, taken to two in a step, at the slowest rate",
       soundClaiming(kPcm, 6, 8, 173, 6), true},
      {"one hertz slower", soundClaiming(kPcm, 6, 8, 172, 6), false},
      {"8-bit in 128 channels, halved six times, at the slowest rate",
       soundClaiming(kPcm, 128, 8, 5525, 128), true},
      {"one hertz slower", soundClaiming(kPcm, 128, 8, 5524, 128), false},
      {"16-bit mono at the fastest rate", soundClaiming(kPcm, 1, 16, 11289599, 2), true},
      {"one hertz faster", soundClaiming(kPcm, 1, 16, 11289600, 2), false},
      {"a rate of 0", soundClaiming(kPcm, 1, 16, 0, 2), false},
      {"a rate past what an int holds", soundClaiming(kPcm, 1, 16, 0x80000000u, 2), false},
      {"three channels at 1 Hz, which classic SDL leaves unconverted",
       soundClaiming(kPcm, 3, 16, 1, 6), true},
  };
  for (const SoundCase& c : cases) {
    expectAffordability(c);
  }
}

TEST(SoundHeaders, TheFormatIsFoundPastPaddedChunksAndNotesOfAnyLength) {
  std::vector<WaveChunk> fewestTooMany(63, notesChunk("JUNK", 2));
  std::vector<WaveChunk> mostNotes(62, notesChunk("JUNK", 2));
  // A chunk of notes claiming more than the file holds, before the format.
  Bytes runsPastTheEnd = ordinarySoundAfter({});
  Bytes longNotes;
  appendText(longNotes, "LIST");
  appendLittleEndian(longNotes, 0x10000, 4);
  runsPastTheEnd.insert(runsPastTheEnd.begin() + 12, longNotes.begin(), longNotes.end());
  const SoundCase cases[] = {
      {"the format first", ordinarySoundAfter({}), true},
      {"a Broadcast WAV's bext of 602 bytes first", ordinarySoundAfter({notesChunk("bext", 602)}),
       true},
      {"a chunk of odd length first, padded", ordinarySoundAfter({notesChunk("note", 5)}), true},
      {"100 KB of notes first", ordinarySoundAfter({notesChunk("LIST", 100000)}), true},
      {"bext, iXML and padding first",
       ordinarySoundAfter(
           {notesChunk("bext", 857), notesChunk("iXML", 3001), notesChunk("JUNK", 4096)}),
       true},
      {"62 chunks first, the format and samples the 63rd and 64th", ordinarySoundAfter(mostNotes),
       true},
      {"63 chunks first", ordinarySoundAfter(fewestTooMany), false},
      {"notes that run past the file's end first", runsPastTheEnd, false},
      {"notes first, then the format of a sound classic SDL cannot convert",
       soundClaiming(kPcm, 1, 8, 172, 1, {notesChunk("note", 5)}), false},
  };
  for (const SoundCase& c : cases) {
    expectAffordability(c);
  }
}

}  // namespace
