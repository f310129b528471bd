// The rules' per-frame cost on the busiest field: little rocks, every one of the
// forty columns piled ten high, so each test walks all 400 landed rocks.

#include <benchmark/benchmark.h>

#include "frame_cases.h"
#include "play/collision.h"
#include "play/rocks.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t kBusiestRocks = 400;

void BM_UpdateRocksOverFullLittleField(benchmark::State& state) {
  setUpBusiestPlay(kBusiestRocks);
  const int32_t aboveThePiles = game.fallingRocks[0].y;
  for (auto _ : state) {
    game.fallingRocks[0].y = aboveThePiles;  // keep it in the air, never landing
    updateRocks();
    benchmark::DoNotOptimize(game.fallingRocks.data());
  }
  state.counters["landedRocks"] = static_cast<double>(game.landedRocks.size());
}
BENCHMARK(BM_UpdateRocksOverFullLittleField);

void BM_SixCollisionTestsOverFullLittleField(benchmark::State& state) {
  setUpBusiestPlay(kBusiestRocks);
  for (auto _ : state) {
    benchmark::DoNotOptimize(heroAtExit());
    benchmark::DoNotOptimize(heroNearExit());
    benchmark::DoNotOptimize(heroOverlapsLandedRock());
    benchmark::DoNotOptimize(heroOverlapsFallingRock());
    benchmark::DoNotOptimize(heroStandsOnLandedRock());
    benchmark::DoNotOptimize(heroStandsOnFallingRock());
  }
  state.counters["landedRocks"] = static_cast<double>(game.landedRocks.size());
}
BENCHMARK(BM_SixCollisionTestsOverFullLittleField);

}  // namespace
