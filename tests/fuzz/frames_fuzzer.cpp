// libFuzzer's input as the buttons of a whole run of the game, from the intro
// on, through the real frame dispatch, with every invariant checked after every
// frame. A broken invariant, or a crash the sanitizers catch, is written out as
// a replay before the fuzzer stops.
//
// The input: four bytes of seed for rand, then one byte per stretch of frames:
//   bits 0-3  the buttons held (an entry of kHeldSets)
//   bits 4-5  a press in the stretch's first frame: none, A, Down, Start
//   bits 6-7  the stretch's length: 1, 8, 32 or 128 frames

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/checked_run.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)());

namespace {

constexpr size_t kSeedBytes = 4;
constexpr int kMostFramesPerInput = 20000;  // keeps every execution under a few seconds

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

uint64_t inputHash = 0;  // names the finding

uint64_t hashOf(const uint8_t* data, size_t size) {
  uint64_t hash = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) {
    hash = (hash ^ data[i]) * 1099511628211ull;
  }
  return hash;
}

std::string findingName() {
  char name[32];
  std::snprintf(name, sizeof name, "fuzz-%016llx", static_cast<unsigned long long>(inputHash));
  return name;
}

void writeCrashReplay() {
  std::fprintf(stderr, "replay of the run so far: %s\n", writeFinding(findingName()).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!openGameForRuns()) {
    std::fprintf(stderr, "the game cannot start: %s\n", SDL_GetError());
    std::abort();
  }
  __sanitizer_set_death_callback(writeCrashReplay);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  inputHash = hashOf(data, size);
  uint32_t seed = 0;
  for (size_t i = 0; i < kSeedBytes && i < size; ++i) {
    seed |= static_cast<uint32_t>(data[i]) << (8 * i);
  }
  beginCheckedRun(seed);
  int frames = 0;
  for (size_t i = kSeedBytes; i < size && frames < kMostFramesPerInput && !game.quitRequested;
       ++i) {
    const uint8_t step = data[i];
    ScriptedFrame buttons;
    buttons.held = kHeldSets[step & 0x0F];
    const int press = kPresses[(step >> 4) & 0x03];
    if (press >= 0) {
      buttons.presses.push_back(press);
    }
    for (int frame = 0; frame < kStretchFrames[step >> 6] && !game.quitRequested; ++frame) {
      const std::string fault = playCheckedFrame(buttons);
      ++frames;
      if (!fault.empty()) {
        std::fprintf(stderr, "%s in frame %d; replay written to %s\n", fault.c_str(), frames,
                     writeFinding(findingName()).c_str());
        std::abort();
      }
      buttons.presses.clear();
    }
  }
  endCheckedRun();
  return 0;
}
