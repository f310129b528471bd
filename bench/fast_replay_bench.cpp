// A replay played as --fast plays it: the real unpaced loop over a recorded
// route through the menu into a game, walking and jumping both ways. The
// frames per second are what a long replay's wait comes to.

#include <benchmark/benchmark.h>

#include "frame_cases.h"
#include "platform/buttons.h"
#include "replay/player.h"
#include "replay/replay_format.h"
#include "shell/frame_loop.h"

namespace {

constexpr uint32_t kSeed = 12;
constexpr int kFrames = 1000;
constexpr int kFramesEachWay = 40;

std::vector<uint8_t> routeBytes() {
  std::vector<uint8_t> bytes;
  ReplayEncoder encoder;
  ReplayBytes out;
  auto keep = [&bytes, &out] {
    bytes.insert(bytes.end(), out.data.begin(), out.data.begin() + out.size);
  };
  beginReplay(encoder, kSeed, out);
  keep();
  for (int frame = 0; frame < kFrames; ++frame) {
    const bool right = (frame / kFramesEachWay) % 2 == 0;
    const uint32_t held = (1u << (right ? ButtonRight : ButtonLeft)) | (1u << ButtonA);
    addReplayFrame(encoder, frame < 2 ? 0 : held,
                   frame < 2 ? std::vector<int>{ButtonA} : std::vector<int>{}, out);
    keep();
  }
  finishReplay(encoder, 0, out);
  keep();
  return bytes;
}

void BM_FastReplay(benchmark::State& state) {
  Replay replay;
  std::string reason;
  if (!decodeReplay(routeBytes(), &replay, &reason)) {
    state.SkipWithError(reason.c_str());
    return;
  }
  findFrameCase("floor")->setUp();  // the game as start-up left it
  for (auto _ : state) {
    restoreCaseState();
    startPlayback(replay);
    runUnpacedFrameLoop();
    stopPlayback();
  }
  state.counters["frames_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FastReplay)->Unit(benchmark::kMillisecond);

}  // namespace
