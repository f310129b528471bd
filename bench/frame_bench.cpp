// Whole frames of the real code on the dummy display, each from its fixed state.
// bench/report.py turns the results into each case's share of the 16 ms frame
// and its ratio to the floor.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "frame_cases.h"

namespace {

void measureFrame(benchmark::State& state, const FrameCase* frameCase) {
  frameCase->setUp();
  for (auto _ : state) {
    restoreCaseState();
    runCaseFrame(*frameCase);
  }
}

}  // namespace

// The game is opened once for every case, as start-up opens it; the rules
// benchmarks beside these need no display.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  if (!openBenchGame()) {
    std::fprintf(stderr,
                 "talusfall_bench: the game could not start (run it from the project root)\n");
    return 1;
  }
  for (const FrameCase& frameCase : frameCases()) {
    benchmark::RegisterBenchmark(frameCase.name, measureFrame, &frameCase)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  closeBenchGame();
  return 0;
}
