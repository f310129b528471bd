#pragma once
// The play screen under way on a big-rock level: silent sounds, a fixed seed,
// the door at the right of its row and one rock falling far from the hero.

#include <cstdint>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"

constexpr int32_t kPlayDoorY = 48;
constexpr int32_t kFarRockX = 256;  // a column well away from every test's hero
constexpr int32_t kNewRockY = -16;

class PlayTest : public GameTest {
 protected:
  void SetUp() override;

  static Rock fallingRock(int32_t x, int32_t y) { return {x, y, 1, 3}; }
  static Rock landedRock(int32_t x, int32_t y) { return {x, y, 0, 3}; }
};

void placeHero(int32_t x, int32_t y);

// One play frame with exactly these buttons held.
void playFrame(std::vector<int> held);
