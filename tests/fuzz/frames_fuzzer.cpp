// libFuzzer's input as the buttons of a whole run of the game, from the intro
// on, through the real frame dispatch, with every invariant checked after every
// frame. A broken invariant is written out as a replay before the fuzzer
// stops; an input that crashed, which libFuzzer keeps, becomes one when it is
// given again with TALUSFALL_FUZZ_REPLAY_OUT naming the replay to write (the
// game is not played then: the buttons of an input do not depend on it).
//
// The input: four bytes of seed for rand, then one byte per stretch of frames:
//   bits 0-3  the buttons held (an entry of kHeldSets)
//   bits 4-5  a press in the stretch's first frame: none, A, Down, Start
//   bits 6-7  the stretch's length: 1, 8, 32 or 128 frames

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "replay/replay_format.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/replay_bytes.h"

namespace {

constexpr size_t kSeedBytes = 4;
constexpr int kMostFramesPerInput = 20000;  // keeps every execution within seconds

const std::vector<int> kHeldSets[] = {
    {},
    {ButtonLeft},
    {ButtonRight},
    {ButtonA},
    {ButtonLeft, ButtonA},
    {ButtonRight, ButtonB},
    {ButtonLeft, ButtonRight},
    {ButtonStart},
    {ButtonSelect},
    {ButtonStart, ButtonSelect},
    {ButtonVolumeUp},
    {ButtonVolumeDown},
    {ButtonLeft, ButtonX},
    {ButtonRight, ButtonY},
    {ButtonUp, ButtonDown},
    {ButtonLeft, ButtonRight, ButtonA, ButtonVolumeUp},
};
constexpr int kPresses[] = {-1, ButtonA, ButtonDown, ButtonStart};  // -1: none
constexpr int kStretchFrames[] = {1, 8, 32, 128};

const char* replayOut = nullptr;  // set: write the input as a replay, play nothing

struct FuzzInput {
  uint32_t seed = 0;
  std::vector<ButtonFrame> frames;
};

FuzzInput decodeInput(const uint8_t* data, size_t size) {
  FuzzInput input;
  for (size_t i = 0; i < kSeedBytes && i < size; ++i) {
    input.seed |= static_cast<uint32_t>(data[i]) << (8 * i);
  }
  for (size_t i = kSeedBytes; i < size && input.frames.size() < kMostFramesPerInput; ++i) {
    const uint8_t step = data[i];
    ButtonFrame frame;
    frame.held = kHeldSets[step & 0x0F];
    const int press = kPresses[(step >> 4) & 0x03];
    if (press >= 0) {
      frame.presses.push_back(press);
    }
    for (int n = 0; n < kStretchFrames[step >> 6] && input.frames.size() < kMostFramesPerInput;
         ++n) {
      input.frames.push_back(frame);
      frame.presses.clear();
    }
  }
  return input;
}

void writeAsReplay(const FuzzInput& input) {
  std::vector<ReplayFrame> frames;
  for (const ButtonFrame& frame : input.frames) {
    frames.push_back({heldMask(frame.held), frame.presses});
  }
  // The final state is what the crash left unknown.
  const std::vector<uint8_t> bytes = encodeReplay(input.seed, frames, 0);
  std::ofstream(replayOut, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::fprintf(stderr, "replay written to %s\n", replayOut);
}

std::string findingName(const uint8_t* data, size_t size) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (size_t i = 0; i < size; ++i) {
    hash = (hash ^ data[i]) * 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "fuzz-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  replayOut = std::getenv("TALUSFALL_FUZZ_REPLAY_OUT");
  if (replayOut == nullptr && !openGameForRuns()) {
    std::fprintf(stderr, "the game cannot start: %s\n", SDL_GetError());
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzInput input = decodeInput(data, size);
  if (replayOut != nullptr) {
    writeAsReplay(input);
    return 0;
  }
  beginCheckedRun(input.seed);
  for (size_t frame = 0; frame < input.frames.size() && !game.quitRequested; ++frame) {
    const std::string fault = playCheckedFrame(input.frames[frame]);
    if (!fault.empty()) {
      std::fprintf(stderr, "%s in frame %zu; replay written to %s\n", fault.c_str(), frame + 1,
                   writeFinding(findingName(data, size)).c_str());
      std::abort();
    }
  }
  endCheckedRun();
  return 0;
}
