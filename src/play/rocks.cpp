#include "play/rocks.h"

#include <cstddef>

#include "media/sounds.h"
#include "play/level.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t kExplosionDoneFrame = 6;  // the drawing stops advancing it here

// The first landed rock that the falling rock has reached, or null. Rocks meet
// only within their column, so the x test is strict on both sides; the rock
// comes to rest as soon as its bottom reaches the other's top.
const Rock* landedRockBeneath(const Rock& falling) {
  for (const Rock& landed : game.landedRocks) {
    const bool sameColumn =
        landed.x - game.rockSize < falling.x && falling.x < landed.x + game.rockSize;
    const bool reached = landed.y - kRockHeight <= falling.y && falling.y < landed.y + kRockHeight;
    if (sameColumn && reached) {
      return &landed;
    }
  }
  return nullptr;
}

// Every landing ends alike: the rock leaves the air, the next one is set
// falling, the score moves and the landing is heard.
void finishLanding(std::size_t index, Mix_Chunk* sound) {
  game.fallingRocks.erase(game.fallingRocks.begin() + static_cast<std::ptrdiff_t>(index));
  spawnRock();
  scoreLanding();
  playSound(sound);
}

// Moves one falling rock; true when it landed (and the call must end).
bool moveRock(std::size_t index) {
  Rock& rock = game.fallingRocks[index];
  rock.y += game.fallSpeed;
  if (rock.y >= kGroundY) {
    rock.y = kGroundY;
    rock.falling = 0;
    game.landedRocks.push_back(rock);
    finishLanding(index, game.sounds.hitSound);
    return true;
  }
  const Rock* beneath = landedRockBeneath(rock);
  if (beneath == nullptr) {
    return false;
  }
  rock.y = beneath->y - kRockHeight;
  rock.falling = 0;
  if (rock.y == game.exitY) {
    // No pile grows into the door's row: the rock bursts instead of being filed.
    game.explosions.push_back(Explosion{rock.x, rock.y, 0});
    finishLanding(index, game.sounds.explosionSound);
  } else {
    game.landedRocks.push_back(rock);
    finishLanding(index, game.sounds.hitSound);
  }
  return true;
}

void retireOneFinishedExplosion() {
  for (auto it = game.explosions.begin(); it != game.explosions.end(); ++it) {
    if (it->frame >= kExplosionDoneFrame) {
      game.explosions.erase(it);
      return;
    }
  }
}

}  // namespace

void updateRocks() {
  for (std::size_t index = 0; index < game.fallingRocks.size(); ++index) {
    if (game.fallingRocks[index].falling != 1) {
      continue;
    }
    if (moveRock(index)) {
      return;  // a landing call retires no explosion
    }
  }
  retireOneFinishedExplosion();
}

void scoreLanding() {
  if (game.heroY > game.exitY) {
    game.score += 1;
  } else if (game.score > 0) {
    game.score -= 1;
  }
}
