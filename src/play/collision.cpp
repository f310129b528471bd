#include "play/collision.h"

#include <cstddef>
#include <vector>

#include "shell/game_state.h"

namespace {

constexpr int32_t kNearExitReach = 20;  // pixels around the door's corner

// The hero's box shares at least one pixel column with the rock's.
bool sharesColumn(const Rock& rock) {
  return rock.x - kHeroSize < game.heroX && game.heroX < rock.x + game.rockSize;
}

bool overlapsVertically(const Rock& rock) {
  return rock.y - kHeroSize < game.heroY && game.heroY < rock.y + kRockHeight;
}

bool standsOn(const Rock& rock) { return rock.y == game.heroY + kHeroSize; }

// 1-based position of the first rock meeting the test, 0 for none.
template <typename Test>
int32_t firstMatch(const std::vector<Rock>& rocks, Test test) {
  for (std::size_t index = 0; index < rocks.size(); ++index) {
    if (test(rocks[index])) {
      return static_cast<int32_t>(index) + 1;
    }
  }
  return 0;
}

bool overlaps(const Rock& rock) { return sharesColumn(rock) && overlapsVertically(rock); }

bool supports(const Rock& rock) { return sharesColumn(rock) && standsOn(rock); }

}  // namespace

int32_t heroAtExit() {
  const bool across = game.exitX - kDoorSize < game.heroX && game.heroX < game.exitX + kDoorSize;
  // Deliberately one-sided: the hero's top must be level with the door's top or
  // up to 15 pixels above it; a hero lower than the door does not count.
  const bool level = game.exitY - kDoorSize < game.heroY && game.heroY <= game.exitY;
  return across && level ? 1 : 0;
}

int32_t heroNearExit() {
  // Deliberately lopsided window: left edge inclusive, top edge exclusive.
  const bool across =
      game.exitX - kNearExitReach <= game.heroX && game.heroX < game.exitX + kNearExitReach;
  const bool level =
      game.exitY - kNearExitReach < game.heroY && game.heroY < game.exitY + kNearExitReach;
  return across && level ? 1 : 0;
}

int32_t heroOverlapsLandedRock() { return firstMatch(game.landedRocks, overlaps); }

int32_t heroOverlapsFallingRock() { return firstMatch(game.fallingRocks, overlaps); }

int32_t heroStandsOnLandedRock() { return firstMatch(game.landedRocks, supports); }

int32_t heroStandsOnFallingRock() { return firstMatch(game.fallingRocks, supports); }
