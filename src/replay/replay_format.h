#pragma once
// Replay files: the seed the game gave srand and the buttons of every frame,
// which is all a run of the game depends on. Version 1, every number
// little-endian:
//
//   header  8 bytes "TFREPLAY", 1 byte version (1), 4 bytes seed
//   run     1 byte frames in the run (1 to 60), 3 bytes held buttons (bit n is
//           button n), 1 byte count of presses, then one byte per press (its
//           button number). Every frame of a run holds the same buttons; the
//           presses are delivered in its first frame.
//   end     1 byte 0, 4 bytes frames in all, 8 bytes digest of the game state
//           after the last frame (0 when unknown), 4 bytes FNV-1a checksum of
//           every byte of the file before it. Nothing follows.
//
// Runs are short (a second at most), so a recording is written out as it goes;
// a file without its end record is truncated.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kReplayVersion = 1;
constexpr uint32_t kMostFramesPerRun = 60;             // about a second of play
constexpr size_t kMostPressesPerFrame = 255;           // what the count byte holds
constexpr size_t kMostReplayBytes = 16 * 1024 * 1024;  // days of play
// 24 hours of play at 62.5 frames a second, which --fast plays back in well
// under an hour; the bytes allowed alone would let a replay hold 200 million
// frames, a day of --fast.
constexpr uint32_t kMostReplayFrames = 5400000;

struct ReplayRun {
  uint32_t frames = 0;
  uint32_t held = 0;             // bit n set: button n held
  std::vector<uint8_t> presses;  // delivered in the run's first frame
};

// A replay read whole and checked. Its runs stay in its bytes until they play,
// so that it costs no more memory than its file however its runs are cut.
struct Replay {
  uint32_t seed = 0;
  uint32_t frameCount = 0;
  uint64_t finalDigest = 0;  // 0 when the recording could not tell
  std::vector<uint8_t> bytes;
};

// One run where it lies in a replay's bytes.
struct ReplayRunView {
  uint32_t frames = 0;
  uint32_t held = 0;
  const uint8_t* presses = nullptr;
  size_t pressCount = 0;
};

constexpr size_t kReplayHeaderBytes = 8 + 1 + 4;   // magic word, version, seed
constexpr size_t kRunHeadBytes = 1 + 3 + 1;        // frames, held buttons, press count
constexpr size_t kEndRecordBytes = 1 + 4 + 8 + 4;  // mark, frames, digest, checksum

// What one write puts into the file: the header, or a run and the end record.
struct ReplayBytes {
  std::array<uint8_t, kRunHeadBytes + kMostPressesPerFrame + kEndRecordBytes> data{};
  size_t size = 0;
};

// A recording in progress. It keeps no allocation of its own beyond the open
// run's presses, so the end can be written from a signal handler.
struct ReplayEncoder {
  uint32_t checksum = 0;
  uint32_t frameCount = 0;
  size_t byteCount = 0;  // made so far, but for the open run
  bool runOpen = false;
  ReplayRun openRun;
};

// The header; the encoder starts afresh.
void beginReplay(ReplayEncoder& encoder, uint32_t seed, ReplayBytes& out);

// The held buttons as a replay keeps them: bit n set, button n held.
uint32_t heldMask(const std::vector<int>& held);

// Adds one frame. out receives the run it closed, or nothing. Numbers that are
// no console button, and presses past kMostPressesPerFrame, are left out: no
// screen acts on them.
void addReplayFrame(ReplayEncoder& encoder, uint32_t held, const std::vector<int>& presses,
                    ReplayBytes& out);

// Whether the replay holds as many frames as one may, or so many bytes that
// another frame and the end might not fit: the recording must end.
bool replayIsFull(const ReplayEncoder& encoder);

// The open run and the end record.
void finishReplay(ReplayEncoder& encoder, uint64_t finalDigest, ReplayBytes& out);

// Reads a whole replay, which keeps the bytes. False, with the reason as the
// end of a sentence that begins with the file's name ("is truncated: ..."),
// when the bytes are not a complete replay of this version.
bool decodeReplay(std::vector<uint8_t> bytes, Replay* replay, std::string* reason);

// Where the first run of a replay's bytes begins.
constexpr size_t kFirstRunAt = kReplayHeaderBytes;

// The run at *at in a replay decodeReplay checked, moving *at on to the next;
// false at the end record.
bool nextReplayRun(const Replay& replay, size_t* at, ReplayRunView* run);
