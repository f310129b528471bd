/*
 * Turns frames into the bytes of a replay and back. A recording calls beginReplay, addReplayFrame
 * for each frame, then finishReplay, and out must be written after each call in that order, since
 * one running checksum covers it all. Like frames gather in the encoder's open run, which is put
 * out once a frame that cannot join it, or the end, closes it. For reading, decodeReplay checks
 * all the bytes once, and nextReplayRun then walks the runs without checking them again.
 */
#include "replay/replay_format.h"

#include <cstring>
#include <utility>

#include "platform/buttons.h"

namespace {

constexpr char kMagic[] = {'T', 'F', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr size_t kMagicSize = sizeof kMagic;
static_assert(kReplayHeaderBytes <= sizeof(ReplayBytes::data));
constexpr uint8_t kEndMark = 0;
constexpr uint32_t kButtonMask = (1u << ButtonCount) - 1;

constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

// Carries on from the checksum given, so that a recording summed piece by piece comes to what
// readEnd gets from all the bytes at once.
uint32_t addToChecksum(uint32_t checksum, const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    checksum = (checksum ^ bytes[i]) * kFnvPrime;
  }
  return checksum;
}

// Lowest byte first: 300 in 4 bytes becomes 44, 1, 0, 0. There is no check for room; the most one
// call puts out is a full run and the end record, 5 + 255 + 17 = 277 bytes, just the size of data.
void put(ReplayBytes& out, uint64_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) {
    out.data[out.size++] = static_cast<uint8_t>(value >> (8 * i));
  }
}

// Counts what was just put into out towards the checksum.
void seal(ReplayEncoder& encoder, const ReplayBytes& out, size_t from) {
  encoder.checksum = addToChecksum(encoder.checksum, out.data.data() + from, out.size - from);
  encoder.byteCount += out.size - from;
}

// Adds to what out holds already, so the callers empty it first.
void putOpenRun(ReplayEncoder& encoder, ReplayBytes& out) {
  if (!encoder.runOpen) {
    return;
  }
  const size_t from = out.size;
  const ReplayRun& run = encoder.openRun;
  put(out, run.frames, 1);
  put(out, run.held, 3);
  put(out, run.presses.size(), 1);
  for (uint8_t press : run.presses) {
    put(out, press, 1);
  }
  seal(encoder, out, from);
  encoder.runOpen = false;
}

// Reads little-endian numbers off the front of the bytes, remembering whether
// it ran out.
struct Reader {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;

  // at never passes the size, so the subtraction cannot wrap. take checks nothing itself and
  // relies on this having been asked.
  bool has(size_t count) const { return bytes.size() - at >= count; }

  uint64_t take(int byteCount) {
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i) {
      value |= static_cast<uint64_t>(bytes[at++]) << (8 * i);
    }
    return value;
  }
};

std::string truncatedAfter(uint32_t frames) {
  return "is truncated: it ends after " + std::to_string(frames) + " frames without its end record";
}

// The run head and presses at the reader, which the checks below have passed.
ReplayRunView takeRun(Reader& reader) {
  ReplayRunView run;
  run.frames = static_cast<uint32_t>(reader.take(1));
  run.held = static_cast<uint32_t>(reader.take(3));
  run.pressCount = reader.take(1);
  run.presses = reader.bytes.data() + reader.at;
  reader.at += run.pressCount;
  return run;
}

// Checks the run at the reader and counts its frames.
bool readRun(Reader& reader, Replay* replay, std::string* reason) {
  const uint32_t frames = reader.bytes[reader.at];
  if (frames > kMostReplayFrames - replay->frameCount) {
    *reason = "is too long: it holds more than " + std::to_string(kMostReplayFrames) +
              " frames, a day of play";
    return false;
  }
  // The head must be known to be whole before its last byte, the press count, is read. With 2
  // presses the run needs 5 + 2 = 7 bytes.
  if (frames > kMostFramesPerRun || !reader.has(kRunHeadBytes) ||
      !reader.has(kRunHeadBytes + reader.bytes[reader.at + kRunHeadBytes - 1])) {
    *reason = frames > kMostFramesPerRun
                  ? "is corrupt: a run of " + std::to_string(frames) + " frames"
                  : truncatedAfter(replay->frameCount);
    return false;
  }
  const ReplayRunView run = takeRun(reader);
  if ((run.held & ~kButtonMask) != 0) {
    *reason = "is corrupt: it holds buttons the console does not have";
    return false;
  }
  for (size_t i = 0; i < run.pressCount; ++i) {
    if (run.presses[i] >= ButtonCount) {
      *reason = "is corrupt: it presses button " + std::to_string(run.presses[i]);
      return false;
    }
  }
  replay->frameCount += frames;
  return true;
}

bool readEnd(Reader& reader, Replay* replay, std::string* reason) {
  // The mark is taken already, which leaves 16 of the 17 bytes.
  if (!reader.has(kEndRecordBytes - 1)) {
    *reason = truncatedAfter(replay->frameCount);
    return false;
  }
  const auto frameCount = static_cast<uint32_t>(reader.take(4));
  replay->finalDigest = reader.take(8);
  // Summed before the checksum is taken, while reader.at still ends at the digest, where
  // finishReplay stopped summing.
  const uint32_t expected = addToChecksum(kFnvOffset, reader.bytes.data(), reader.at);
  const auto checksum = static_cast<uint32_t>(reader.take(4));
  if (checksum != expected) {
    *reason = "is corrupt: its checksum does not match its contents";
    return false;
  }
  if (frameCount != replay->frameCount) {
    *reason = "is corrupt: it counts " + std::to_string(frameCount) + " frames and holds " +
              std::to_string(replay->frameCount);
    return false;
  }
  if (reader.has(1)) {
    *reason = "is corrupt: bytes follow its end record";
    return false;
  }
  return true;
}

}  // namespace

void beginReplay(ReplayEncoder& encoder, uint32_t seed, ReplayBytes& out) {
  encoder = ReplayEncoder{};
  // Room for the most presses a frame keeps, so that adding a frame never
  // allocates: a crash handler adds the frame the crash cut short.
  encoder.openRun.presses.reserve(kMostPressesPerFrame);
  encoder.checksum = kFnvOffset;
  out.size = 0;
  for (char letter : kMagic) {
    put(out, static_cast<uint8_t>(letter), 1);
  }
  put(out, kReplayVersion, 1);
  put(out, seed, 4);
  seal(encoder, out, 0);
}

// Buttons 0 and 3 give 1 + 8 = 9; one listed twice counts once. The numbers must lie from 0 to 31
// for the shift to be defined.
uint32_t heldMask(const std::vector<int>& held) {
  uint32_t mask = 0;
  for (int button : held) {
    mask |= 1u << button;
  }
  return mask;
}

void addReplayFrame(ReplayEncoder& encoder, uint32_t held, const std::vector<int>& presses,
                    ReplayBytes& out) {
  out.size = 0;
  held &= kButtonMask;
  ReplayRun& run = encoder.openRun;
  // A frame with presses always opens a run, as presses belong to a run's first frame. 130 like
  // frames without presses become runs of 60, 60 and 10: frames 61 and 121 close the first two,
  // finishReplay the last.
  if (encoder.runOpen && presses.empty() && run.held == held && run.frames < kMostFramesPerRun) {
    ++run.frames;
  } else {
    // Must come before the lines below, which overwrite the same run.
    putOpenRun(encoder, out);
    run.frames = 1;
    run.held = held;
    run.presses.clear();
    for (int press : presses) {
      if (press >= 0 && press < ButtonCount && run.presses.size() < kMostPressesPerFrame) {
        run.presses.push_back(static_cast<uint8_t>(press));
      }
    }
    encoder.runOpen = true;
  }
  ++encoder.frameCount;
}

bool replayIsFull(const ReplayEncoder& encoder) {
  // The frame just added may have closed a run; still to come are the run it
  // opened, a frame a crash cuts short, and the end record.
  constexpr size_t kMostBytesStillToCome = 3 * sizeof(ReplayBytes::data);
  // The byte limit is 16777216 - 3 * 277 = 16776385. addReplayFrame does not stop at either limit
  // itself.
  return encoder.frameCount >= kMostReplayFrames ||
         encoder.byteCount >= kMostReplayBytes - kMostBytesStillToCome;
}

void finishReplay(ReplayEncoder& encoder, uint64_t finalDigest, ReplayBytes& out) {
  out.size = 0;
  putOpenRun(encoder, out);
  // putOpenRun has sealed the run before this point; sealing it again would count it twice.
  const size_t from = out.size;
  put(out, kEndMark, 1);
  put(out, encoder.frameCount, 4);
  put(out, finalDigest, 8);
  seal(encoder, out, from);
  // Goes in after the seal, as the checksum cannot cover itself.
  put(out, encoder.checksum, 4);
}

// After a failure replay may hold a seed and a count of frames, but its bytes are empty, so
// nextReplayRun finds no run in it.
bool decodeReplay(std::vector<uint8_t> bytes, Replay* replay, std::string* reason) {
  *replay = Replay{};
  // Only the letters present are compared, so a file cut off after "TFRE" is called truncated
  // rather than no replay.
  const size_t magicBytes = bytes.size() < kMagicSize ? bytes.size() : kMagicSize;
  if (bytes.empty() || std::memcmp(bytes.data(), kMagic, magicBytes) != 0) {
    *reason = "is not a Talusfall replay";
    return false;
  }
  Reader reader{bytes};
  if (!reader.has(kReplayHeaderBytes)) {
    *reason = truncatedAfter(0);
    return false;
  }
  reader.take(static_cast<int>(kMagicSize));
  const auto version = static_cast<uint8_t>(reader.take(1));
  if (version != kReplayVersion) {
    *reason = "is a replay of version " + std::to_string(version) + "; this game plays version " +
              std::to_string(kReplayVersion);
    return false;
  }
  replay->seed = static_cast<uint32_t>(reader.take(4));
  while (reader.has(1)) {
    if (bytes[reader.at] == kEndMark) {
      reader.take(1);
      if (!readEnd(reader, replay, reason)) {
        return false;
      }
      // Moved only now, as the reader refers to these bytes until the last check.
      replay->bytes = std::move(bytes);
      return true;
    }
    if (!readRun(reader, replay, reason)) {
      return false;
    }
  }
  *reason = truncatedAfter(replay->frameCount);
  return false;
}

// *at starts at kFirstRunAt. The presses in run point into the replay's bytes, so they last only
// as long as those stay unchanged.
bool nextReplayRun(const Replay& replay, size_t* at, ReplayRunView* run) {
  if (*at >= replay.bytes.size() || replay.bytes[*at] == kEndMark) {
    return false;
  }
  Reader reader{replay.bytes, *at};
  *run = takeRun(reader);
  *at = reader.at;
  return true;
}
