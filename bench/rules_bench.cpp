// The rules' per-frame cost on the busiest field: little rocks, every one of the
// forty columns piled ten high, so each test walks all 400 landed rocks.

#include <benchmark/benchmark.h>

#include "play/collision.h"
#include "play/rocks.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t kDoorY = 48;
constexpr int32_t kPileHeight = 10;    // rocks from y = 208 up to y = 64
constexpr int32_t kAboveThePiles = 0;  // a falling rock that lands on nothing yet
constexpr int32_t kHeroClearX = 160;
constexpr int32_t kHeroClearY = 20;  // in the air, touching no rock

void setUpFullLittleField() {
  game = GameState{};
  game.rockKind = Little;
  game.rockSize = kLittleRockWidth;
  game.exitX = 96;
  game.exitY = kDoorY;
  game.heroX = kHeroClearX;
  game.heroY = kHeroClearY;
  for (int32_t x = 0; x < kScreenWidth; x += kLittleRockWidth) {
    for (int32_t rock = 0; rock < kPileHeight; ++rock) {
      game.landedRocks.push_back(Rock{x, kGroundY - kRockHeight * rock, 0, 3});
    }
  }
  game.fallingRocks = {Rock{kScreenWidth - kLittleRockWidth, kAboveThePiles, 1, 3}};
}

void BM_UpdateRocksOverFullLittleField(benchmark::State& state) {
  setUpFullLittleField();
  for (auto _ : state) {
    game.fallingRocks[0].y = kAboveThePiles;  // keep it in the air, never landing
    updateRocks();
    benchmark::DoNotOptimize(game.fallingRocks.data());
  }
  state.counters["landedRocks"] = static_cast<double>(game.landedRocks.size());
}
BENCHMARK(BM_UpdateRocksOverFullLittleField);

void BM_SixCollisionTestsOverFullLittleField(benchmark::State& state) {
  setUpFullLittleField();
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
