#pragma once
// WAV files of any format, as the tests need them: samples that may claim more
// than they hold, and chunks of notes before the format.

#include <cstdint>
#include <string>
#include <vector>

#include "support/scratch_data.h"

struct WaveChunk {
  std::string tag;  // four letters
  Bytes body;       // padded to an even length where it is written
};

struct WaveFile {
  uint16_t encoding = 1;  // PCM
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bitsPerSample = 16;
  Bytes samples;                  // what the data chunk holds
  int64_t claimedBytes = -1;      // what its length says; -1 for the samples' own length
  std::vector<WaveChunk> before;  // chunks between "WAVE" and the format
};

// The file: "RIFF", its length, "WAVE", the chunks before, the format chunk
// (with a block of 256 bytes a channel for ADPCM), then the data chunk.
Bytes waveFileBytes(const WaveFile& wave);

// A chunk of notes, bytes of spaces, as writers put before the format.
WaveChunk notesChunk(const std::string& tag, size_t length);
