// What one frame costs on the desktop's dummy display: drawing the busiest play
// field with the real artwork and font, and a whole play frame around it.

#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "media/sprites.h"
#include "platform/button_script.h"
#include "platform/buttons.h"
#include "play/hero.h"
#include "screens/playfield.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t kPileHeight = 10;  // rocks from y = 208 up to y = 64
constexpr int32_t kDoorY = 48;
constexpr int32_t kBurstCount = 6;

// The real display, pictures and font, as the game opens them. Benchmarks run
// from the project root, where data/ is.
bool openMedia() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) {
    return false;
  }
  game = GameState{};
  game.screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 16, 0);
  TTF_Init();
  game.font = TTF_OpenFont("data/pixelberry.ttf", 8);
  loadSprites();
  return game.screen != nullptr && game.sprites.backgroundSprite != nullptr;
}

void closeMedia() {
  freeSprites();
  if (game.font != nullptr) {
    TTF_CloseFont(game.font);
  }
  TTF_Quit();
  SDL_Quit();
  game = GameState{};
}

// Little rocks piled ten high in all forty columns, a rock in the air and
// bursts at the door's row: the most sprites a play frame ever draws.
void fillLittleField() {
  game.rockKind = Little;
  game.rockSize = kLittleRockWidth;
  game.level = 12;
  game.score = 1234;
  game.exitX = 96;
  game.exitY = kDoorY;
  game.heroX = 160;
  game.heroY = 0;
  for (int32_t x = 0; x < kScreenWidth; x += kLittleRockWidth) {
    for (int32_t rock = 0; rock < kPileHeight; ++rock) {
      game.landedRocks.push_back(Rock{x, kGroundY - kRockHeight * rock, 0, 3});
    }
  }
  game.fallingRocks = {Rock{8, -16, 1, 3}};
  for (int32_t burst = 0; burst < kBurstCount; ++burst) {
    game.explosions.push_back(Explosion{burst * 16, kDoorY, 0});
  }
}

void BM_DrawBusiestPlayfield(benchmark::State& state) {
  if (!openMedia()) {
    state.SkipWithError("the display or data/ could not be opened");
    return;
  }
  fillLittleField();
  for (auto _ : state) {
    for (Explosion& explosion : game.explosions) {
      explosion.frame = 0;  // keep every burst drawing
    }
    drawPlayfield();
    benchmark::DoNotOptimize(game.screen->pixels);
  }
  closeMedia();
}
BENCHMARK(BM_DrawBusiestPlayfield)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameWalkingOnTheBusiestField(benchmark::State& state) {
  if (!openMedia()) {
    state.SkipWithError("the display or data/ could not be opened");
    return;
  }
  beginButtonScript();
  holdButtons({ButtonRight});
  game.screenState = Playing;
  fillLittleField();
  for (auto _ : state) {
    game.fallingRocks[0].y = -16;  // never landing, so the field stays the same
    game.heroX = 160;
    game.heroY = 0;
    runPlay();
    benchmark::DoNotOptimize(game.screen->pixels);
  }
  endButtonScript();
  closeMedia();
}
BENCHMARK(BM_PlayFrameWalkingOnTheBusiestField)->Unit(benchmark::kMicrosecond);

}  // namespace
