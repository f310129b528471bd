/*
 * Sets the shared game state straight to a level in play, then steps it one scripted frame at a
 * time.
 */
#include "support/play_fixture.h"

#include <cstdlib>
#include <utility>

#include "platform/button_script.h"
#include "screens/play.h"

namespace {
constexpr unsigned kSeed = 20240611;
constexpr int32_t kDoorX = 288;
}  // namespace

void PlayTest::SetUp() {
  GameTest::SetUp();
  loadSilentSounds();
  std::srand(kSeed);
  game.screenState = Playing;
  game.rockKind = Big;
  game.rockSize = kBigRockWidth;
  game.exitX = kDoorX;
  game.exitY = kPlayDoorY;
  // Replaces the whole list, so exactly one rock is falling.
  game.fallingRocks = {fallingRock(kFarRockX, kNewRockY)};
}

void placeHero(int32_t x, int32_t y) {
  game.heroX = x;
  game.heroY = y;
}

void playFrame(std::vector<int> held) {
  // The second, empty list means no presses.
  playButtonFrames({{std::move(held), {}}});
  runPlay();
}
