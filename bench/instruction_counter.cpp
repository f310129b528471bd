// Runs frames of the benchmark cases under callgrind and has it count the
// instructions of each case's own work and of its flip apart: callgrind starts
// with collection off, and each case dumps two totals, "<case> own" and
// "<case> presentation", each over the same number of frames. bench/report.py
// reads the dumps.
//
//   talusfall_instruction_counter FRAMES [CASE...]   (every case when none is named)

#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_cases.h"
#include "shell/frame_loop.h"

namespace {

// Frames run before counting, so that caches filled on first use (the font's
// glyphs) are full, as they are in a running game.
constexpr int kWarmUpFrames = 3;

void dumpCount(const FrameCase& frameCase, const char* part) {
  const std::string label = std::string(frameCase.name) + " " + part;
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}

// Every frame starts from the case's state; only the part asked for is counted.
void countCase(const FrameCase& frameCase, int frames) {
  frameCase.setUp();
  for (int frame = 0; frame < kWarmUpFrames; ++frame) {
    restoreCaseState();
    runCaseFrame(frameCase);
  }
  CALLGRIND_ZERO_STATS;
  for (int frame = 0; frame < frames; ++frame) {
    restoreCaseState();
    CALLGRIND_TOGGLE_COLLECT;
    frameCase.draw();
    CALLGRIND_TOGGLE_COLLECT;
    if (frameCase.presents) {
      presentFrame();
    }
  }
  dumpCount(frameCase, "own");
  for (int frame = 0; frame < frames; ++frame) {
    restoreCaseState();
    frameCase.draw();
    if (frameCase.presents) {
      CALLGRIND_TOGGLE_COLLECT;
      presentFrame();
      CALLGRIND_TOGGLE_COLLECT;
    }
  }
  dumpCount(frameCase, "presentation");
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: talusfall_instruction_counter FRAMES [CASE...]\n");
    return 2;
  }
  std::vector<const FrameCase*> chosen;
  for (int i = 2; i < argc; ++i) {
    const FrameCase* frameCase = findFrameCase(argv[i]);
    if (frameCase == nullptr) {
      std::fprintf(stderr, "talusfall_instruction_counter: no case named %s\n", argv[i]);
      return 2;
    }
    chosen.push_back(frameCase);
  }
  if (chosen.empty()) {
    for (const FrameCase& frameCase : frameCases()) {
      chosen.push_back(&frameCase);
    }
  }
  if (!openBenchGame()) {
    std::fprintf(stderr, "talusfall_instruction_counter: the game could not start\n");
    return 1;
  }
  CALLGRIND_START_INSTRUMENTATION;
  for (const FrameCase* frameCase : chosen) {
    countCase(*frameCase, frames);
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  closeBenchGame();
  return 0;
}
