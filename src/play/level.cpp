#include "play/level.h"

#include <cstdlib>

#include "shell/game_state.h"

namespace {

// Rock widths indexed by RockKind: Big, Medium, Little.
constexpr int32_t kRockWidthByKind[] = {kBigRockWidth, kMediumRockWidth, kLittleRockWidth};
constexpr int32_t kRockKindCount = sizeof(kRockWidthByKind) / sizeof(kRockWidthByKind[0]);
constexpr int32_t kDoorY = 48;
constexpr int32_t kDoorColumns = kScreenWidth / kDoorSize;  // the door's own grid
constexpr int32_t kHeroStartX = 160;
constexpr int32_t kHeroStartY = 176;         // above the ground; gravity brings the hero down
constexpr int32_t kNewRockY = -kRockHeight;  // wholly above the screen
constexpr int32_t kNewRockTag = 3;

}  // namespace

void startLevel() {
  game.landedRocks.clear();
  game.fallingRocks.clear();
  game.explosions.clear();
  // The order of the three draws is fixed: kind, door column, first rock column.
  game.rockKind = static_cast<RockKind>(std::rand() % kRockKindCount);
  game.level += 1;
  game.rockSize = kRockWidthByKind[game.rockKind];
  game.exitY = kDoorY;
  game.exitX = (std::rand() % kDoorColumns) * kDoorSize;
  game.heroX = kHeroStartX;
  game.heroY = kHeroStartY;
  spawnRock();
}

void spawnRock() {
  const int32_t draw = std::rand();
  const int32_t columns = kScreenWidth / game.rockSize;
  game.fallingRocks.push_back(Rock{game.rockSize * (draw % columns), kNewRockY, 1, kNewRockTag});
}
