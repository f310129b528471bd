/*
 * Assembles a WAV file in memory from a description, chunk by chunk, and fills in the overall
 * length last. Lengths are passed apart from the bodies, so the data chunk can claim a size it
 * does not have.
 */
#include "support/wave_files.h"

#include <algorithm>

namespace {

constexpr uint16_t kMsAdpcm = 0x0002;
constexpr uint16_t kImaAdpcm = 0x0011;
constexpr uint16_t kAdpcmBlockBytesPerChannel = 256;

void appendChunk(Bytes& bytes, const std::string& tag, const Bytes& body, uint32_t length) {
  appendText(bytes, tag.c_str());
  appendLittleEndian(bytes, length, 4);
  bytes.insert(bytes.end(), body.begin(), body.end());
  // Chunks start at even offsets. The padding byte is not counted in the length: a 3-byte body
  // says 3 and takes 4.
  if (body.size() % 2 != 0) {
    bytes.push_back(0);
  }
}

uint16_t blockBytes(const WaveFile& wave) {
  if (wave.encoding == kMsAdpcm || wave.encoding == kImaAdpcm) {
    return static_cast<uint16_t>(kAdpcmBlockBytesPerChannel * wave.channels);
  }
  // Bits round up to whole bytes: 12 bits take 2, so a stereo block is 4 bytes.
  return static_cast<uint16_t>(wave.channels * ((wave.bitsPerSample + 7) / 8));
}

}  // namespace

Bytes waveFileBytes(const WaveFile& wave) {
  Bytes format;
  appendLittleEndian(format, wave.encoding, 2);
  appendLittleEndian(format, wave.channels, 2);
  appendLittleEndian(format, wave.rate, 4);
  appendLittleEndian(format, wave.rate * blockBytes(wave), 4);
  appendLittleEndian(format, blockBytes(wave), 2);
  appendLittleEndian(format, wave.bitsPerSample, 2);

  Bytes bytes;
  appendText(bytes, "RIFF");
  appendLittleEndian(bytes, 0, 4);  // set below
  appendText(bytes, "WAVE");
  for (const WaveChunk& chunk : wave.before) {
    appendChunk(bytes, chunk.tag, chunk.body, static_cast<uint32_t>(chunk.body.size()));
  }
  appendChunk(bytes, "fmt ", format, static_cast<uint32_t>(format.size()));
  const int64_t claim =
      wave.claimedBytes < 0 ? static_cast<int64_t>(wave.samples.size()) : wave.claimedBytes;
  appendChunk(bytes, "data", wave.samples, static_cast<uint32_t>(claim));
  Bytes riffLength;
  // Counts the bytes really present, whatever the data chunk claims, less the 8 of "RIFF" and this
  // field.
  appendLittleEndian(riffLength, static_cast<uint32_t>(bytes.size() - 8), 4);
  std::copy(riffLength.begin(), riffLength.end(), bytes.begin() + 4);
  return bytes;
}

WaveChunk notesChunk(const std::string& tag, size_t length) { return {tag, Bytes(length, ' ')}; }
