// The replay file format: what a recording is written as, and every way a
// file can fail to be a complete replay of this version.

#include "replay/replay_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "support/replay_bytes.h"

namespace {

using Frame = ReplayFrame;

std::vector<uint8_t> encode(uint32_t seed, const std::vector<Frame>& frames, uint64_t digest) {
  return encodeReplay(seed, frames, digest);
}

// Returns "" for success and the decoder's reason otherwise, so callers compare with "" or with
// the start of a message.
std::string decodeFault(const std::vector<uint8_t>& bytes) {
  Replay replay;
  std::string reason;
  return decodeReplay(bytes, &replay, &reason) ? "" : reason;
}

const uint32_t kLeft = 1u << ButtonLeft;
const uint32_t kRightAndA = (1u << ButtonRight) | (1u << ButtonA);

// Two seconds of a little play: the held buttons change, presses come and go.
std::vector<Frame> somePlay() {
  // Makes 1 + 1 + 70 + 1 + 50 = 123 frames, the number the cut-off case below expects in its
  // message. The Start press breaks a run although the held mask stays the same.
  std::vector<Frame> frames;
  frames.push_back({0, {ButtonA}});
  frames.push_back({0, {ButtonDown, ButtonUp, ButtonB}});
  for (int i = 0; i < 70; ++i) {
    frames.push_back({kLeft, {}});
  }
  frames.push_back({kLeft, {ButtonStart}});
  for (int i = 0; i < 50; ++i) {
    frames.push_back({kRightAndA, {}});
  }
  return frames;
}

TEST(ReplayFormat, KeepsTheSeedEveryFrameAndTheFinalDigest) {
  const std::vector<Frame> frames = somePlay();
  Replay replay;
  std::string reason;
  ASSERT_TRUE(decodeReplay(encode(0xDEADBEEF, frames, 0x0123456789ABCDEFull), &replay, &reason))
      << reason;
  EXPECT_EQ(replay.seed, 0xDEADBEEFu);
  EXPECT_EQ(replay.finalDigest, 0x0123456789ABCDEFull);
  EXPECT_EQ(replay.frameCount, frames.size());
  std::vector<Frame> decoded;
  const std::vector<ReplayRun> runs = runsOf(replay);
  for (const ReplayRun& run : runs) {
    ASSERT_GE(run.frames, 1u);
    ASSERT_LE(run.frames, kMostFramesPerRun);
    for (uint32_t i = 0; i < run.frames; ++i) {
      // A run's presses belong to its first frame alone; the frames after it repeat only the held
      // mask.
      decoded.push_back({run.held, i == 0 ? std::vector<int>(run.presses.begin(), run.presses.end())
                                          : std::vector<int>{}});
    }
  }
  ASSERT_EQ(decoded.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(decoded[i].held, frames[i].held) << "frame " << i;
    EXPECT_EQ(decoded[i].presses, frames[i].presses) << "frame " << i;
  }
  // Unchanged frames share a run, cut at a second: 1 + 1 + (60 + 10) + 1 + 50.
  EXPECT_EQ(runs.size(), 6u);
}

TEST(ReplayFormat, LeavesOutWhatIsNoConsoleButton) {
  Replay replay;
  std::string reason;
  // Bit 30 must vanish from the mask and leave Left. Of the presses, 200 would fit in a byte, so
  // fitting in one is not enough to be kept.
  ASSERT_TRUE(decodeReplay(encode(1, {{1u << 30 | kLeft, {ButtonCount, -1, 200, ButtonA}}}, 0),
                           &replay, &reason))
      << reason;
  const std::vector<ReplayRun> runs = runsOf(replay);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].held, kLeft);
  EXPECT_EQ(runs[0].presses, std::vector<uint8_t>{ButtonA});
}

// The count byte holds 255: more presses in one frame would overflow it and
// the presses after it would read as runs.
TEST(ReplayFormat, AFrameKeepsAsManyPressesAsItsCountByteHolds) {
  // With 255 as the most, the sizes are 254, 255, 256 and 510. Cut to a byte, 256 would be written
  // as 0 and 510 as 254.
  for (const size_t pressed : {kMostPressesPerFrame - 1, kMostPressesPerFrame,
                               kMostPressesPerFrame + 1, 2 * kMostPressesPerFrame}) {
    std::vector<int> presses;
    for (size_t i = 0; i < pressed; ++i) {
      // Alternating buttons show which presses were kept: the last 255 of 256 would begin with B,
      // the first 255 begin with A.
      presses.push_back(i % 2 == 0 ? ButtonA : ButtonB);
    }
    Replay replay;
    std::string reason;
    ASSERT_TRUE(decodeReplay(encode(1, {{0, presses}, {kLeft, {}}}, 0), &replay, &reason))
        << pressed << " presses: " << reason;
    const std::vector<ReplayRun> runs = runsOf(replay);
    ASSERT_EQ(runs.size(), 2u) << pressed << " presses";
    const size_t kept = std::min(pressed, kMostPressesPerFrame);
    EXPECT_EQ(runs[0].presses, std::vector<uint8_t>(presses.begin(), presses.begin() + kept))
        << pressed << " presses";
    EXPECT_EQ(runs[1].held, kLeft) << pressed << " presses";
  }
}

TEST(ReplayFormat, TenMinutesOfBusyPlayStayWellUnder100Kilobytes) {
  // At 16 ms a frame this is 37500 frames. The mask changes every 10, making 3750 runs, and each
  // press falls on a change, so presses add no runs. At five bytes a run and one per press that is
  // about 19 KB.
  constexpr int kTenMinutes = 10 * 60 * 1000 / 16;
  std::vector<Frame> frames;
  for (int i = 0; i < kTenMinutes; ++i) {
    // The held buttons change every ten frames, and a press every hundred.
    frames.push_back({(i / 10) % 2 == 0 ? kLeft : kRightAndA,
                      i % 100 == 0 ? std::vector<int>{ButtonA} : std::vector<int>{}});
  }
  EXPECT_LT(encode(9, frames, 0).size(), 25u * 1024);
}

TEST(ReplayFormat, RefusesWhatIsNoCompleteReplayOfThisVersion) {
  const std::vector<uint8_t> good = encode(42, somePlay(), 7);
  std::vector<uint8_t> otherVersion = good;
  otherVersion[8] = 2;
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  // Without frames the file is a 13-byte header and the end record, so inserting at 13 puts the
  // long run where the first run would be.
  std::vector<uint8_t> longRun = encode(42, {}, 0);
  const std::vector<uint8_t> run = {61, 0, 0, 0, 0};  // one frame more than a run holds
  longRun.insert(longRun.begin() + 13, run.begin(), run.end());
  const std::string words = "frames 100\n";
  const std::vector<uint8_t> text(words.begin(), words.end());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reasonStart;
  };
  const Case cases[] = {
      {"an empty file", {}, "is not a Talusfall replay"},
      {"text", text, "is not a Talusfall replay"},
      {"another version", otherVersion, "is a replay of version 2; this game plays version 1"},
      {"bytes after the end", trailing, "is corrupt: bytes follow its end record"},
      {"a run too long", longRun, "is corrupt: a run of 61 frames"},
      {"the end record cut off", std::vector<uint8_t>(good.begin(), good.end() - 17),
       "is truncated: it ends after 123 frames without its end record"},
  };
  for (const Case& c : cases) {
    // Searching backwards from position 0 can match only at the start, so this checks a prefix. A
    // file wrongly accepted gives "", which fails too.
    EXPECT_EQ(decodeFault(c.bytes).rfind(c.reasonStart, 0), 0u)
        << c.what << ": " << decodeFault(c.bytes);
  }
}

TEST(ReplayFormat, EveryShorterFileIsTruncatedAndEveryChangedByteIsRefused) {
  const std::vector<uint8_t> good = encode(42, somePlay(), 7);
  // The unchanged file has to decode, or the refusals below would prove nothing.
  ASSERT_EQ(decodeFault(good), "");
  // Starts at 1 because an empty file gets another reason, that it is no replay.
  for (size_t size = 1; size < good.size(); ++size) {
    const std::string fault = decodeFault(std::vector<uint8_t>(good.begin(), good.begin() + size));
    EXPECT_EQ(fault.rfind("is truncated", 0), 0u) << size << " bytes: " << fault;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    // XOR with a nonzero value always changes the byte: its lowest bit, its highest, or all eight.
    // Seed and digest bytes are changed too, and must be refused although another value there is
    // just as well formed.
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> changed = good;
      changed[at] ^= flip;
      EXPECT_NE(decodeFault(changed), "") << "byte " << at << " changed by " << int(flip);
    }
  }
}

// The bytes allowed would hold 200 million frames, some 26 hours of playing
// back fast: the frames are capped on their own.
TEST(ReplayFormat, HoldsAtMostADayOfPlay) {
  // 5400000 frames of 16 ms are 86400 seconds. The limit itself is accepted and one frame more is
  // refused.
  EXPECT_EQ(decodeFault(encodeIdleReplay(1, kMostReplayFrames, 0)), "");
  EXPECT_EQ(decodeFault(encodeIdleReplay(1, kMostReplayFrames + 1, 0)),
            "is too long: it holds more than 5400000 frames, a day of play");
}

TEST(ReplayFormat, AnEncoderIsFullAtTheMostFramesOrNearTheMostBytes) {
  ReplayEncoder encoder;
  ReplayBytes out;
  beginReplay(encoder, 1, out);
  EXPECT_FALSE(replayIsFull(encoder));
  // Set by hand to spare encoding millions of frames; the next frame brings the count to the
  // limit.
  encoder.frameCount = kMostReplayFrames - 1;
  addReplayFrame(encoder, 0, {}, out);
  EXPECT_TRUE(replayIsFull(encoder));
  // A frame may close a run and the end adds one more and the end record:
  // whatever is full still fits.
  beginReplay(encoder, 1, out);
  // Presses in every frame keep frames from sharing a run, so each costs the most bytes a frame
  // can.
  const std::vector<int> mostPresses(kMostPressesPerFrame, ButtonA);
  // Each call leaves in out only what it wrote, so the sizes are added up, beginning with the
  // header.
  size_t bytes = out.size;
  while (!replayIsFull(encoder)) {
    addReplayFrame(encoder, 0, mostPresses, out);
    bytes += out.size;
  }
  addReplayFrame(encoder, 0, mostPresses, out);
  bytes += out.size;
  finishReplay(encoder, 0, out);
  bytes += out.size;
  EXPECT_LE(bytes, kMostReplayBytes);
}

}  // namespace
