/*
 * Tests the globals game and menu against fixed limits and names the first broken rule, changing
 * nothing. Each fault helper covers one part of the state and returns an empty string when its
 * rules hold. The entry point ranks their answers: screen, progress, hero, then rocks. The rock
 * checks share a grid whose cell width is game.rockSize.
 */
#include "support/game_invariants.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "screens/menu.h"
#include "shell/game_state.h"

namespace {

constexpr size_t kTablePlaces = 5;
constexpr int32_t kMostLives = 3;
constexpr int32_t kLastExplosionStep = 6;  // the drawing stops advancing a burst here
constexpr int32_t kMostColumns = kScreenWidth / kLittleRockWidth;
constexpr int32_t kMostRows = kGroundY / kRockHeight + 1;  // from the ground to the top
constexpr int32_t kRightmostHeroX = kScreenWidth - kHeroSize;
constexpr int32_t kLoudest = 128;  // the mixer's scale
constexpr size_t kMenuBackdropRocks = 3;

std::string at(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

// A rock must start on a multiple of its width and fit whole: at size 32, x = 64 can pass and 70
// cannot. The sign is tested apart because -32 % 32 is 0 too.
bool onGrid(int32_t x) {
  return x >= 0 && x % game.rockSize == 0 && x + game.rockSize <= kScreenWidth;
}

int32_t widthOf(RockKind kind) {
  switch (kind) {
    case Big:
      return kBigRockWidth;
    case Medium:
      return kMediumRockWidth;
    case Little:
      return kLittleRockWidth;
  }
  return 0;
}

// Landed rocks lie in the cells of the level's grid, one to a cell.
std::string landedFault() {
  std::array<std::bitset<kMostRows>, kMostColumns> taken;
  for (const Rock& rock : game.landedRocks) {
    // Rows count upwards from 0 on the ground. Division rounds towards zero, so a rock slightly
    // below the ground also gets row 0, and the remainder test catches it.
    const int32_t row = (kGroundY - rock.y) / kRockHeight;
    if (!onGrid(rock.x) || rock.falling != 0 || (kGroundY - rock.y) % kRockHeight != 0 || row < 0 ||
        row >= kMostRows || rock.y <= game.exitY) {
      return "landed rock off the grid at " + at(rock.x, rock.y);
    }
    const int32_t column = rock.x / game.rockSize;
    if (taken[column][row]) {
      return "two landed rocks at " + at(rock.x, rock.y);
    }
    taken[column][row] = true;
  }
  return "";
}

std::string rocksFault() {
  // Comes before the grid checks, which divide by game.rockSize.
  if (widthOf(game.rockKind) != game.rockSize) {
    return "rock size " + std::to_string(game.rockSize) + " for kind " +
           std::to_string(game.rockKind);
  }
  if (game.fallingRocks.size() > 1) {
    return std::to_string(game.fallingRocks.size()) + " rocks falling";
  }
  // Only the column is held to the grid while a rock falls: its height may lie between rows, from
  // one rock height above the display down to the ground.
  for (const Rock& rock : game.fallingRocks) {
    if (!onGrid(rock.x) || rock.y < -kRockHeight || rock.y > kGroundY) {
      return "falling rock off the grid at " + at(rock.x, rock.y);
    }
  }
  if (game.explosions.size() > static_cast<size_t>(kMostColumns)) {
    return std::to_string(game.explosions.size()) + " explosions";
  }
  for (const Explosion& explosion : game.explosions) {
    if (explosion.frame < 0 || explosion.frame > kLastExplosionStep || explosion.y != game.exitY ||
        !onGrid(explosion.x)) {
      return "explosion at " + at(explosion.x, explosion.y) + " in step " +
             std::to_string(explosion.frame);
    }
  }
  return landedFault();
}

std::string heroFault() {
  if (game.heroX < 0 || game.heroX > kRightmostHeroX || game.heroY > kGroundY) {
    return "hero off the screen at " + at(game.heroX, game.heroY);
  }
  return "";
}

std::string progressFault() {
  if (game.score < 0 || game.lives < 0 || game.lives > kMostLives) {
    return "score " + std::to_string(game.score) + ", lives " + std::to_string(game.lives);
  }
  const std::vector<int32_t>& table = game.highScores;
  // Read backwards, the scores must not decrease, so ties pass: 1000, 800, 800, 400, 200 is in
  // order.
  if (table.size() != kTablePlaces || !std::is_sorted(table.rbegin(), table.rend())) {
    return "high-score table not five entries, best first";
  }
  if (game.newEntryRank < -1 || game.newEntryRank >= static_cast<int32_t>(kTablePlaces)) {
    return "new entry rank " + std::to_string(game.newEntryRank);
  }
  return "";
}

std::string screenFault() {
  // Relies on the order of the enum: a state placed after Paused is reported until this bound
  // moves.
  if (game.screenState < Intro || game.screenState > Paused) {
    return "screen state " + std::to_string(game.screenState);
  }
  if (game.menuChoice < 0 || game.menuChoice > 1 || game.volume < 0 || game.volume > kLoudest) {
    return "menu choice " + std::to_string(game.menuChoice) + ", volume " +
           std::to_string(game.volume);
  }
  if (menu.menuRocks.size() > kMenuBackdropRocks) {
    return std::to_string(menu.menuRocks.size()) + " rocks behind the menu";
  }
  return "";
}

}  // namespace

std::string gameInvariantFault() {
  // The list is built whole before the loop starts, so all four checks run even when the first has
  // found a fault.
  for (const std::string& fault : {screenFault(), progressFault(), heroFault(), rocksFault()}) {
    if (!fault.empty()) {
      return fault;
    }
  }
  return "";
}
