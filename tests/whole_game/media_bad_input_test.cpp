// Every data file broken in turn while the others are sound: the game loads
// what it can, draws and plays what it has, and never crashes or hangs.

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "media/sounds.h"
#include "media/sprites.h"
#include "media/text.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/scratch_data.h"
#include "support/wave_files.h"

namespace {

constexpr Rgb kStone = {120, 110, 100};
constexpr int kSoundSamples = 400;
constexpr Uint32 kMixedBytesPerSample = 4;  // the fixture's mixer plays 16-bit stereo
constexpr size_t kRandomByteCount = 4096;
constexpr unsigned kRandomSeed = 20240501;
// What loading a broken file may cost at its peak, resident: above what the
// game's own files cost (a few megabytes, more under the address sanitizer),
// below what a header taken at its word costs (64 MB for a picture of 4096 x
// 4096, 61 MB for 2 MiB of 8-bit sound at 8000 Hz, 488 MB under the address
// sanitizer for a claim of 1 GiB in 304 bytes, gigabytes for more).
constexpr long kLoadingPeakBudgetKilobytes = 32 * 1024;

enum class Kind { Picture, Sound, Font };

struct DataFile {
  const char* name;
  Kind kind;
  int width;  // of the picture made here
  int height;
  std::vector<SDL_Surface*> (*surfaces)();  // what loadSprites cut from a picture
  Mix_Chunk* SoundSet::*sound;              // where loadSounds puts a sound
};

constexpr int kHeroStripWidth = kHeroSize * kHeroFrameCount;
constexpr int kBigRockStripWidth = kBigRockWidth * kRockFrameCount;
constexpr int kMediumRockStripWidth = kMediumRockWidth * kRockFrameCount;
constexpr int kLittleRockStripWidth = kLittleRockWidth * kRockFrameCount;

template <size_t N>
std::vector<SDL_Surface*> all(const std::array<SDL_Surface*, N>& frames) {
  return {frames.begin(), frames.end()};
}

DataFile picture(const char* name, int width, int height, std::vector<SDL_Surface*> (*surfaces)()) {
  return {name, Kind::Picture, width, height, surfaces, nullptr};
}

DataFile sound(const char* name, Mix_Chunk* SoundSet::*member) {
  return {name, Kind::Sound, 0, 0, nullptr, member};
}

const DataFile kDataFiles[] = {
    picture("back.bmp", kScreenWidth, kScreenHeight,
            [] { return std::vector<SDL_Surface*>{game.sprites.backgroundSprite}; }),
    picture("exit.bmp", kDoorSize, kDoorSize,
            [] { return std::vector<SDL_Surface*>{game.sprites.exitSprite}; }),
    picture("hero.bmp", kHeroStripWidth, kRockHeight, [] { return all(game.sprites.heroFrames); }),
    picture("rock-big.bmp", kBigRockStripWidth, kRockHeight,
            [] { return all(game.sprites.bigRockFrames); }),
    picture("rock-med.bmp", kMediumRockStripWidth, kRockHeight,
            [] { return all(game.sprites.mediumRockFrames); }),
    picture("rock-lit.bmp", kLittleRockStripWidth, kRockHeight,
            [] { return all(game.sprites.littleRockFrames); }),
    sound("hit.wav", &SoundSet::hitSound),
    sound("explosion.wav", &SoundSet::explosionSound),
    sound("tic.wav", &SoundSet::ticSound),
    sound("tac.wav", &SoundSet::tacSound),
    sound("shout.wav", &SoundSet::shoutSound),
    sound("jump.wav", &SoundSet::jumpSound),
    {"pixelberry.ttf", Kind::Font, 0, 0, nullptr, nullptr},
};

enum class Breakage {
  Missing,
  Empty,
  Truncated,    // the first half of the good file
  OtherFormat,  // a sound under a picture's or the font's name, a picture under a sound's
  RandomBytes,
  Directory,
  Fifo,             // opening it would wait for a writer for ever
  Device,           // a link to /dev/zero, which never ends
  HugeSides,        // a BMP header claiming 60000 x 60000 pixels
  TallSliver,       // 1 x 2147483647 pixels, which the BMP reader would accept
  OldHeaderHuge,    // the old 12-byte BMP header at its largest, 65535 x 65535
  VocJunk,          // a Creative Voice header, which the mixer would take for one
  AiffJunk,         // an AIFF header over junk, on which the mixer's reader never returns
  HugeSoundData,    // a WAV whose samples claim nearly 4 GiB
  HugeArea,         // a BMP header of 4096 x 4096 pixels of 32 bits, 64 MB loaded
  SparseHuge,       // a good header in a sparse file of 256 MiB, 4 KB on disk
  SlowSound,        // 8 KB of 16-bit mono at 1 Hz: 700 MB at the mixer's rate
  SlowBehindNotes,  // the same with a chunk of notes before its format
  FastSound,        // a rate of 4 GHz, which classic SDL 1.2 halves past its room
  LongAdpcm,        // 2 MiB of IMA ADPCM at 8000 Hz: 122 MB to load
  LongMuLaw,        // 2 MiB of mu-law at 8000 Hz: 61 MB
  LongEightBit,     // 2 MiB of 8-bit samples at 8000 Hz: 61 MB
  HugeClaim,        // 304 bytes claiming 1 GiB of samples
  // What the libraries refuse or afford on their own:
  ManyChannels,  // 255 channels
  WideSamples,   // 32-bit samples
};

const char* const kBreakageNames[] = {
    "Missing",       "Empty",        "Truncated",       "OtherFormat",   "RandomBytes",
    "Directory",     "Fifo",         "Device",          "HugeSides",     "TallSliver",
    "OldHeaderHuge", "VocJunk",      "AiffJunk",        "HugeSoundData", "HugeArea",
    "SparseHuge",    "SlowSound",    "SlowBehindNotes", "FastSound",     "LongAdpcm",
    "LongMuLaw",     "LongEightBit", "HugeClaim",       "ManyChannels",  "WideSamples"};

// What the member of the broken file holds afterwards.
enum class Outcome {
  Whole,           // loaded as the good file: what follows the picture, sound or font is unread
  Empty,           // no surface or chunk; the background and door are made black
  PartialOrEmpty,  // the part of the sound that is there, or no chunk at all
  Either,          // the libraries' choice; only crashing, hanging or bloating fails
};

struct BrokenCase {
  DataFile file;
  Breakage breakage;
  Outcome outcome;
};

void PrintTo(const BrokenCase& brokenCase, std::ostream* out) {
  *out << brokenCase.file.name << " " << kBreakageNames[static_cast<int>(brokenCase.breakage)];
}

// In the file's place, something that is not a file: never opened.
bool isNoRegularFile(Breakage breakage) {
  return breakage == Breakage::Directory || breakage == Breakage::Fifo ||
         breakage == Breakage::Device;
}

std::vector<BrokenCase> everyBrokenCase() {
  const Breakage anyFile[] = {Breakage::Missing,     Breakage::Empty,       Breakage::Truncated,
                              Breakage::OtherFormat, Breakage::RandomBytes, Breakage::Directory,
                              Breakage::Fifo,        Breakage::Device};
  std::vector<BrokenCase> cases;
  for (const DataFile& file : kDataFiles) {
    for (Breakage breakage : anyFile) {
      Outcome outcome = Outcome::Empty;
      if (file.kind == Kind::Font && !isNoRegularFile(breakage)) {
        outcome = Outcome::Either;
      } else if (file.kind == Kind::Sound && breakage == Breakage::Truncated) {
        outcome = Outcome::PartialOrEmpty;
      }
      cases.push_back({file, breakage, outcome});
    }
    // A sparse file of 256 MiB behind a good start costs what the start names.
    cases.push_back({file, Breakage::SparseHuge, Outcome::Whole});
    if (file.kind == Kind::Picture) {
      for (Breakage breakage : {Breakage::HugeSides, Breakage::TallSliver, Breakage::OldHeaderHuge,
                                Breakage::HugeArea}) {
        cases.push_back({file, breakage, Outcome::Empty});
      }
    }
    if (file.kind == Kind::Sound) {
      for (Breakage breakage :
           {Breakage::VocJunk, Breakage::AiffJunk, Breakage::HugeSoundData, Breakage::SlowSound,
            Breakage::SlowBehindNotes, Breakage::FastSound, Breakage::LongAdpcm,
            Breakage::LongMuLaw, Breakage::LongEightBit, Breakage::HugeClaim}) {
        cases.push_back({file, breakage, Outcome::Empty});
      }
      for (Breakage breakage : {Breakage::ManyChannels, Breakage::WideSamples}) {
        cases.push_back({file, breakage, Outcome::Either});
      }
    }
  }
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<BrokenCase>& info) {
  std::string name = info.param.file.name;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '.' || c == '-'; }, '_');
  return name + "_" + kBreakageNames[static_cast<int>(info.param.breakage)];
}

// --- The files ---------------------------------------------------------------

Bytes goodBytes(const DataFile& file) {
  switch (file.kind) {
    case Kind::Picture:
      return pictureFileBytes(makePicture(file.width, file.height, kStone));
    case Kind::Sound:
      return waveBytes(kSoundSamples);
    case Kind::Font:
      return readBytes(TALUSFALL_SOURCE_DIR "/data/pixelberry.ttf");
  }
  return {};
}

// A BMP's file and info headers claiming the given sides, then a little junk
// where the pixels would be.
Bytes bmpHeader(uint32_t width, uint32_t height, uint16_t bitsPerPixel, bool oldHeader) {
  constexpr uint32_t kFileHeaderSize = 14;
  constexpr uint32_t kJunkSize = 64;
  const uint32_t infoSize = oldHeader ? 12 : 40;
  const int sideBytes = oldHeader ? 2 : 4;
  Bytes bytes;
  appendText(bytes, "BM");
  appendLittleEndian(bytes, kFileHeaderSize + infoSize + kJunkSize, 4);  // file size
  appendLittleEndian(bytes, 0, 4);                                       // reserved
  appendLittleEndian(bytes, kFileHeaderSize + infoSize, 4);              // where pixels start
  appendLittleEndian(bytes, infoSize, 4);
  appendLittleEndian(bytes, width, sideBytes);
  appendLittleEndian(bytes, height, sideBytes);
  appendLittleEndian(bytes, 1, 2);  // planes
  appendLittleEndian(bytes, bitsPerPixel, 2);
  bytes.resize(kFileHeaderSize + infoSize, 0);  // uncompressed, default resolution and palette
  bytes.insert(bytes.end(), kJunkSize, 0x5A);
  return bytes;
}

Bytes vocJunk() {
  Bytes bytes;
  appendText(bytes, "Creative Voice File\x1A");
  // Header size, version and its check word, then a sound block of 16 MiB.
  const uint8_t rest[] = {0x1A, 0x00, 0x0A, 0x01, 0x29, 0x11, 0x01, 0xFF, 0xFF, 0xFF, 0xA6, 0x00};
  bytes.insert(bytes.end(), std::begin(rest), std::end(rest));
  return bytes;
}

Bytes aiffJunk() {
  constexpr uint32_t kFormSize = 100;
  constexpr size_t kJunkSize = 60;
  Bytes bytes;
  appendText(bytes, "FORM");
  appendLittleEndian(bytes, kFormSize, 4);
  appendText(bytes, "AIFF");
  bytes.insert(bytes.end(), kJunkSize, 0xFF);
  return bytes;
}

Bytes hugeSoundData() {
  constexpr size_t kDataSizeAt = 40;  // after "data" in a plain 44-byte header
  constexpr uint32_t kClaimedSize = 0xFFFFFFF0;
  Bytes bytes = waveBytes(kSoundSamples);
  Bytes claim;
  appendLittleEndian(claim, kClaimedSize, 4);
  std::copy(claim.begin(), claim.end(), bytes.begin() + kDataSizeAt);
  return bytes;
}

// The good sound with other values in its format chunk.
Bytes soundWithFormat(uint32_t rate, uint16_t channels, uint16_t bits) {
  constexpr size_t kChannelsAt = 22;
  constexpr size_t kRateAt = 24;
  constexpr size_t kByteRateAt = 28;
  constexpr size_t kFrameBytesAt = 32;
  constexpr size_t kBitsAt = 34;
  constexpr int kSamples = 4096;  // 8 KB
  Bytes bytes = waveBytes(kSamples);
  const uint32_t frameBytes = channels * bits / 8u;
  const std::pair<size_t, std::pair<uint32_t, int>> fields[] = {
      {kChannelsAt, {channels, 2}},
      {kRateAt, {rate, 4}},
      {kByteRateAt, {rate * frameBytes, 4}},
      {kFrameBytesAt, {frameBytes, 2}},
      {kBitsAt, {bits, 2}}};
  for (const auto& [at, field] : fields) {
    Bytes value;
    appendLittleEndian(value, field.first, field.second);
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return bytes;
}

// A LIST chunk of notes, longer than the start the format is looked for in,
// between "WAVE" and the format chunk, as some writers put it.
Bytes withNotesBeforeTheFormat(const Bytes& sound) {
  constexpr size_t kFirstChunkAt = 12;
  constexpr uint32_t kNotesSize = 300;
  Bytes notes;
  appendText(notes, "LIST");
  appendLittleEndian(notes, kNotesSize, 4);
  notes.insert(notes.end(), kNotesSize, ' ');
  Bytes bytes = sound;
  bytes.insert(bytes.begin() + kFirstChunkAt, notes.begin(), notes.end());
  Bytes riffSize;
  appendLittleEndian(riffSize, static_cast<uint32_t>(bytes.size() - 8), 4);
  std::copy(riffSize.begin(), riffSize.end(), bytes.begin() + 4);
  return bytes;
}

// 2 MiB of samples at 8000 Hz, mono, in the encoding: silence, or for IMA
// ADPCM blocks of it.
Bytes longSound(uint16_t encoding, uint16_t bits) {
  constexpr uint32_t kSampleBytes = 2 * 1024 * 1024;
  constexpr Uint8 kUnsignedSilence = 0x80;
  WaveFile wave;
  wave.encoding = encoding;
  wave.bitsPerSample = bits;
  wave.rate = 8000;
  wave.samples.assign(kSampleBytes, bits == 8 && encoding == 1 ? kUnsignedSilence : 0);
  return waveFileBytes(wave);
}

// A plain header and 256 bytes of samples, 304 bytes in all, whose data chunk
// claims 1 GiB.
Bytes hugeClaim() {
  constexpr int kSampleBytes = 256;
  WaveFile wave;
  wave.samples.assign(kSampleBytes, 0);
  wave.claimedBytes = 1 << 30;
  return waveFileBytes(wave);
}

Bytes randomBytes() {
  std::minstd_rand generator(kRandomSeed);
  Bytes bytes(kRandomByteCount);
  for (uint8_t& byte : bytes) {
    byte = static_cast<uint8_t>(generator());
  }
  return bytes;
}

Bytes brokenBytes(const BrokenCase& brokenCase) {
  const Bytes good = goodBytes(brokenCase.file);
  switch (brokenCase.breakage) {
    case Breakage::Truncated:
      return Bytes(good.begin(), good.begin() + good.size() / 2);
    case Breakage::OtherFormat:
      return brokenCase.file.kind == Kind::Sound
                 ? pictureFileBytes(makePicture(kDoorSize, kDoorSize, kStone))
                 : waveBytes(kSoundSamples);
    case Breakage::RandomBytes:
      return randomBytes();
    case Breakage::HugeSides:
      return bmpHeader(60000, 60000, 32, false);
    case Breakage::TallSliver:
      return bmpHeader(1, 0x7FFFFFFF, 8, false);
    case Breakage::OldHeaderHuge:
      return bmpHeader(0xFFFF, 0xFFFF, 24, true);
    case Breakage::VocJunk:
      return vocJunk();
    case Breakage::AiffJunk:
      return aiffJunk();
    case Breakage::HugeSoundData:
      return hugeSoundData();
    case Breakage::HugeArea:
      return bmpHeader(4096, 4096, 32, false);
    case Breakage::SparseHuge:
      return good;  // made sparse and huge where it is written
    case Breakage::SlowSound:
      return soundWithFormat(1, 1, 16);
    case Breakage::SlowBehindNotes:
      return withNotesBeforeTheFormat(soundWithFormat(1, 1, 16));
    case Breakage::FastSound:
      return soundWithFormat(0xFFFFFFF0u, 1, 16);
    case Breakage::LongAdpcm:
      return longSound(0x0011, 4);
    case Breakage::LongMuLaw:
      return longSound(0x0007, 8);
    case Breakage::LongEightBit:
      return longSound(0x0001, 8);
    case Breakage::HugeClaim:
      return hugeClaim();
    case Breakage::ManyChannels:
      return soundWithFormat(22050, 255, 16);
    case Breakage::WideSamples:
      return soundWithFormat(22050, 1, 32);
    case Breakage::Missing:
    case Breakage::Empty:
    case Breakage::Directory:
    case Breakage::Fifo:
    case Breakage::Device:
      break;  // no bytes: nothing, an empty file, or no file at all in the file's place
  }
  return {};
}

void makeDataFiles(const ScratchDataDir& dir, const BrokenCase& brokenCase) {
  for (const DataFile& file : kDataFiles) {
    const std::string path = dir.dataFile(file.name);
    if (file.name != std::string(brokenCase.file.name)) {
      writeBytes(path, goodBytes(file));
    } else if (brokenCase.breakage == Breakage::Directory) {
      std::filesystem::create_directory(path);
    } else if (brokenCase.breakage == Breakage::Fifo) {
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
    } else if (brokenCase.breakage == Breakage::Device) {
      std::filesystem::create_symlink("/dev/zero", path);
    } else if (brokenCase.breakage != Breakage::Missing) {
      writeBytes(path, brokenBytes(brokenCase));
    }
    if (file.name == std::string(brokenCase.file.name) &&
        brokenCase.breakage == Breakage::SparseHuge) {
      constexpr uintmax_t kSparseSize = 256u * 1024 * 1024;
      std::filesystem::resize_file(path, kSparseSize);  // zeros that take no disk
    }
  }
}

// --- What the game holds afterwards -----------------------------------------

void expectLoadedWhole(const DataFile& file) {
  switch (file.kind) {
    case Kind::Picture:
      for (SDL_Surface* surface : file.surfaces()) {
        ASSERT_NE(surface, nullptr);
        EXPECT_TRUE(isColour(surface, 2, 2, kStone.red, kStone.green, kStone.blue));
      }
      break;
    case Kind::Sound: {
      const Mix_Chunk* chunk = game.sounds.*file.sound;
      ASSERT_NE(chunk, nullptr);
      EXPECT_EQ(chunk->alen, kSoundSamples * kMixedBytesPerSample);
      break;
    }
    case Kind::Font:
      EXPECT_NE(game.font, nullptr);
      break;
  }
}

void expectBrokenOutcome(const BrokenCase& brokenCase) {
  const DataFile& file = brokenCase.file;
  if (file.kind == Kind::Picture) {
    const std::string name = file.name;
    const bool alwaysMade = name == "back.bmp" || name == "exit.bmp";
    for (SDL_Surface* surface : file.surfaces()) {
      if (alwaysMade) {
        ASSERT_NE(surface, nullptr) << "made even without its picture";
        EXPECT_TRUE(isAllBlack(surface));
      } else {
        EXPECT_EQ(surface, nullptr);
      }
    }
  } else if (file.kind == Kind::Sound && brokenCase.outcome == Outcome::Empty) {
    EXPECT_EQ(game.sounds.*file.sound, nullptr);
  } else if (file.kind == Kind::Font && brokenCase.outcome == Outcome::Empty) {
    EXPECT_EQ(game.font, nullptr);
  } else if (brokenCase.outcome == Outcome::PartialOrEmpty) {
    // A data chunk shorter than its header says: SDL 2 (under sdl12-compat)
    // keeps the samples that are there, classic SDL 1.2 refuses the file.
    const Mix_Chunk* chunk = game.sounds.*file.sound;
    if (chunk != nullptr) {
      EXPECT_GT(chunk->alen, 0u);
      EXPECT_LT(chunk->alen, kSoundSamples * kMixedBytesPerSample);
    }
  }
}

// Uses every member as the screens and the rules do, empty or not.
void drawAndPlayEverything() {
  for (const DataFile& file : kDataFiles) {
    if (file.kind == Kind::Picture) {
      for (SDL_Surface* surface : file.surfaces()) {
        SDL_Rect at = {0, 0, 0, 0};
        SDL_BlitSurface(surface, nullptr, game.screen, &at);
      }
    } else if (file.kind == Kind::Sound) {
      playSound(game.sounds.*file.sound);
    }
  }
  drawText(game.screen, "LEVEL 1  LIVES 3  SCORE 0", 0, 0, 255, 255, 255);
}

long peakResidentKilobytes() {
  rusage usage = {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class BrokenDataFile : public GameTest, public ::testing::WithParamInterface<BrokenCase> {};

// A loader that opened a FIFO would wait for a writer for good: then the alarm
// ends the test in seconds rather than at ctest's time limit.
constexpr unsigned kLoadDeadlineSeconds = 20;
struct LoadDeadline {
  LoadDeadline() { alarm(kLoadDeadlineSeconds); }
  ~LoadDeadline() { alarm(0); }
  LoadDeadline(const LoadDeadline&) = delete;
  LoadDeadline& operator=(const LoadDeadline&) = delete;
};

TEST_P(BrokenDataFile, LoadsWhatItCanAndGoesOn) {
  const LoadDeadline deadline;
  const BrokenCase& brokenCase = GetParam();
  ScratchDataDir dir;
  ASSERT_NO_FATAL_FAILURE(makeDataFiles(dir, brokenCase));

  const long peakBefore = peakResidentKilobytes();
  dir.runLoader(loadFont);
  dir.runLoader(loadSprites);
  dir.runLoader(loadSounds);
  EXPECT_LT(peakResidentKilobytes() - peakBefore, kLoadingPeakBudgetKilobytes);

  for (const DataFile& file : kDataFiles) {
    SCOPED_TRACE(file.name);
    if (file.name == std::string(brokenCase.file.name) && brokenCase.outcome != Outcome::Whole) {
      expectBrokenOutcome(brokenCase);
    } else {
      expectLoadedWhole(file);
    }
  }
  if (game.font == nullptr) {
    SDL_FillRect(game.screen, nullptr, 0);
    drawText(game.screen, "LEVEL 1", 0, 0, 255, 255, 255);
    EXPECT_TRUE(isAllBlack(game.screen)) << "no font, no text";
  }
  drawAndPlayEverything();
  freeSprites();
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BrokenDataFile, ::testing::ValuesIn(everyBrokenCase()),
                         caseName);

// --- Larger or odder than the game's own, and ordinary ----------------------

// Files the game's own could well be, each in its place while the others are
// the good ones: every one is loaded, and shown or played.
enum class Ordinary {
  LargeBackground,  // 1024 x 768 pixels of 24 bits, 2.36 MB
  SlowLanding,      // hit.wav at 6000 Hz
  PaddedFont,       // the font padded to 2.1 MB
  BroadcastWave,    // hit.wav with the 602-byte bext chunk of a Broadcast WAV before its format
};

struct OrdinaryCase {
  Ordinary file;
  const char* name;
};

void PrintTo(const OrdinaryCase& ordinaryCase, std::ostream* out) { *out << ordinaryCase.name; }

constexpr int kLargeWidth = 1024;
constexpr int kLargeHeight = 768;
constexpr Rgb kCorner = {40, 200, 90};
constexpr uint32_t kSlowRate = 6000;
constexpr int kOrdinarySoundSamples = 12000;  // 2 s at 6000 Hz, 0.5 s at 22050 Hz
constexpr uintmax_t kPaddedFontBytes = 2100000;
constexpr size_t kBroadcastNotesBytes = 602;

const char* fileName(Ordinary file) {
  switch (file) {
    case Ordinary::LargeBackground:
      return "back.bmp";
    case Ordinary::PaddedFont:
      return "pixelberry.ttf";
    case Ordinary::SlowLanding:
    case Ordinary::BroadcastWave:
      break;
  }
  return "hit.wav";
}

Bytes ordinaryBytes(Ordinary file) {
  switch (file) {
    case Ordinary::LargeBackground: {
      SDL_Surface* picture = makePicture(kLargeWidth, kLargeHeight, kStone);
      fillRect(picture, kScreenWidth - 1, kScreenHeight - 1, 1, 1, kCorner);
      return pictureFileBytes(picture);
    }
    case Ordinary::SlowLanding: {
      WaveFile wave;
      wave.rate = kSlowRate;
      wave.samples = Bytes(kOrdinarySoundSamples * 2, 0x10);
      return waveFileBytes(wave);
    }
    case Ordinary::PaddedFont: {
      Bytes font = readBytes(TALUSFALL_SOURCE_DIR "/data/pixelberry.ttf");
      font.resize(kPaddedFontBytes, 0);
      return font;
    }
    case Ordinary::BroadcastWave: {
      WaveFile wave;
      wave.samples = Bytes(kOrdinarySoundSamples * 2, 0x10);
      wave.before = {notesChunk("bext", kBroadcastNotesBytes)};
      return waveFileBytes(wave);
    }
  }
  return {};
}

// Classic SDL 1.2 reads a few kinds of chunk before the format and refuses
// the file at any other, bext among them; sdl12-compat reads them all.
bool isClassicSdl() { return SDL_Linked_Version()->patch < 50; }

class OrdinaryDataFile : public GameTest, public ::testing::WithParamInterface<OrdinaryCase> {};

TEST_P(OrdinaryDataFile, IsLoadedAndShownOrPlayed) {
  const OrdinaryCase& ordinary = GetParam();
  ScratchDataDir dir;
  for (const DataFile& file : kDataFiles) {
    const bool replaced = file.name == std::string(fileName(ordinary.file));
    writeBytes(dir.dataFile(file.name), replaced ? ordinaryBytes(ordinary.file) : goodBytes(file));
  }
  const long peakBefore = peakResidentKilobytes();
  dir.runLoader(loadFont);
  dir.runLoader(loadSprites);
  dir.runLoader(loadSounds);
  EXPECT_LT(peakResidentKilobytes() - peakBefore, kLoadingPeakBudgetKilobytes);

  switch (ordinary.file) {
    case Ordinary::LargeBackground: {
      SDL_Surface* background = game.sprites.backgroundSprite;
      ASSERT_NE(background, nullptr);
      SDL_Rect at = {0, 0, 0, 0};
      SDL_BlitSurface(background, nullptr, game.screen, &at);
      EXPECT_TRUE(isColour(game.screen, 2, 2, kStone.red, kStone.green, kStone.blue));
      EXPECT_TRUE(isColour(game.screen, kScreenWidth - 1, kScreenHeight - 1, kCorner.red,
                           kCorner.green, kCorner.blue))
          << "the picture's top-left 320 x 240 pixels shown";
      break;
    }
    case Ordinary::SlowLanding:
    case Ordinary::BroadcastWave: {
      const Mix_Chunk* chunk = game.sounds.hitSound;
      if (ordinary.file == Ordinary::BroadcastWave && isClassicSdl()) {
        EXPECT_EQ(chunk, nullptr);
        break;
      }
      ASSERT_NE(chunk, nullptr);
      // At 6000 Hz the samples become more at the mixer's rate: classic SDL
      // doubles them, sdl12-compat converts to 22050 Hz.
      EXPECT_GE(chunk->alen, kOrdinarySoundSamples * kMixedBytesPerSample);
      playSound(game.sounds.hitSound);
      EXPECT_EQ(Mix_Playing(-1), 1) << "played";
      break;
    }
    case Ordinary::PaddedFont:
      ASSERT_NE(game.font, nullptr);
      SDL_FillRect(game.screen, nullptr, 0);
      drawText(game.screen, "LEVEL 1", 0, 0, 255, 255, 255);
      EXPECT_FALSE(isAllBlack(game.screen)) << "the text shown";
      break;
  }
  freeSprites();
}

INSTANTIATE_TEST_SUITE_P(EachInItsPlace, OrdinaryDataFile,
                         ::testing::Values(OrdinaryCase{Ordinary::LargeBackground,
                                                        "LargeBackground"},
                                           OrdinaryCase{Ordinary::SlowLanding, "SlowLanding"},
                                           OrdinaryCase{Ordinary::PaddedFont, "PaddedFont"},
                                           OrdinaryCase{Ordinary::BroadcastWave, "BroadcastWave"}),
                         [](const ::testing::TestParamInfo<OrdinaryCase>& info) {
                           return std::string(info.param.name);
                         });

// --- Pictures with an alpha channel -----------------------------------------

constexpr Rgb kMagenta = {255, 0, 255};
constexpr Rgb kBlue = {0, 0, 255};

// A 32-bit BMP with an alpha channel (a version 4 header with bit-field masks),
// every pixel of the given alpha: stone, with magenta in the top-left corner
// of each frame.
Bytes picturePixelsWithAlpha(int width, int height, int frameWidth, Uint8 alpha) {
  constexpr uint32_t kFileHeaderSize = 14;
  constexpr uint32_t kInfoHeaderSize = 108;
  constexpr uint32_t kBitFields = 3;
  constexpr uint32_t kPixelsPerMetre = 2835;
  constexpr size_t kColourSpaceBytes = 52;  // colour space, end points and gammas, all 0
  const uint32_t pixelBytes = static_cast<uint32_t>(width * height) * 4;
  Bytes bytes;
  appendText(bytes, "BM");
  appendLittleEndian(bytes, kFileHeaderSize + kInfoHeaderSize + pixelBytes, 4);
  appendLittleEndian(bytes, 0, 4);
  appendLittleEndian(bytes, kFileHeaderSize + kInfoHeaderSize, 4);
  appendLittleEndian(bytes, kInfoHeaderSize, 4);
  appendLittleEndian(bytes, static_cast<uint32_t>(width), 4);
  appendLittleEndian(bytes, static_cast<uint32_t>(height), 4);  // rows bottom up
  appendLittleEndian(bytes, 1, 2);
  appendLittleEndian(bytes, 32, 2);
  appendLittleEndian(bytes, kBitFields, 4);
  appendLittleEndian(bytes, pixelBytes, 4);
  appendLittleEndian(bytes, kPixelsPerMetre, 4);
  appendLittleEndian(bytes, kPixelsPerMetre, 4);
  appendLittleEndian(bytes, 0, 4);  // palette size
  appendLittleEndian(bytes, 0, 4);  // important colours
  for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
    appendLittleEndian(bytes, mask, 4);
  }
  bytes.insert(bytes.end(), kColourSpaceBytes, 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgb colour = y == 0 && x % frameWidth == 0 ? kMagenta : kStone;
      const uint32_t pixel =
          static_cast<uint32_t>(alpha) << 24 | colour.red << 16 | colour.green << 8 | colour.blue;
      appendLittleEndian(bytes, pixel, 4);
    }
  }
  return bytes;
}

class SeeThroughPicture : public GameTest {};

// Whatever a picture's alpha says, its pixels are cut as they are, and only
// the magenta key makes a sprite's pixel transparent.
TEST_F(SeeThroughPicture, EveryPictureIsCutAsOpaquePixelsWhateverItsAlpha) {
  ScratchDataDir dir;
  for (const DataFile& file : kDataFiles) {
    if (file.kind == Kind::Picture) {
      const int frameWidth = file.width / static_cast<int>(file.surfaces().size());
      writeBytes(dir.dataFile(file.name),
                 picturePixelsWithAlpha(file.width, file.height, frameWidth, 0));
    }
  }
  dir.runLoader(loadSprites);
  for (const DataFile& file : kDataFiles) {
    if (file.kind != Kind::Picture) {
      continue;
    }
    SCOPED_TRACE(file.name);
    const bool keyed = file.name != std::string("back.bmp");
    for (SDL_Surface* surface : file.surfaces()) {
      ASSERT_NE(surface, nullptr);
      EXPECT_TRUE(isColour(surface, 2, 2, kStone.red, kStone.green, kStone.blue));
      SDL_FillRect(game.screen, nullptr, SDL_MapRGB(game.screen->format, kBlue.red, 0, kBlue.blue));
      SDL_Rect at = {0, 0, 0, 0};
      SDL_BlitSurface(surface, nullptr, game.screen, &at);
      const Rgb corner = keyed ? kBlue : kMagenta;
      EXPECT_TRUE(isColour(game.screen, 0, 0, corner.red, corner.green, corner.blue));
      EXPECT_TRUE(isColour(game.screen, 2, 2, kStone.red, kStone.green, kStone.blue));
    }
  }
  freeSprites();
}

}  // namespace
