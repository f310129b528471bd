/*
 * Folds the game state and the menu backdrop into one 64-bit FNV-1a hash, number by number in a
 * fixed order. That order is part of the result: adding, moving or dropping a field changes the
 * digest, and finishRecording stores it in the end record of a replay.
 */
#include "replay/state_digest.h"

#include <vector>

#include "screens/menu.h"
#include "shell/game_state.h"

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

struct Digest {
  uint64_t value = kFnvOffset;

  void add(int64_t number) {
    // Each number goes in as eight bytes, lowest first, whatever the machine's byte order.
    // Narrower fields are sign-extended, so -1 becomes eight bytes of 255.
    for (int i = 0; i < 8; ++i) {
      value = (value ^ static_cast<uint8_t>(static_cast<uint64_t>(number) >> (8 * i))) * kFnvPrime;
    }
  }

  void add(const std::vector<Rock>& rocks) {
    // The length marks where a list ends: one falling and two landed rocks feed other bytes than
    // two and one, even with the same rocks in sequence.
    add(static_cast<int64_t>(rocks.size()));
    for (const Rock& rock : rocks) {
      for (int32_t field : {rock.x, rock.y, rock.falling, rock.tag}) {
        add(field);
      }
    }
  }
};

}  // namespace

uint64_t gameStateDigest() {
  Digest digest;
  for (int32_t field : {game.volume,         static_cast<int32_t>(game.screenState),
                        game.quitRequested,  game.menuChoice,
                        game.playStartArmed, game.pauseStartArmed,
                        game.walkSpeed,      game.fallSpeed,
                        game.level,          game.lives,
                        game.score,          static_cast<int32_t>(game.rockKind),
                        game.rockSize,       game.exitX,
                        game.exitY,          game.heroX,
                        game.heroY,          game.jumpFrames,
                        game.heroFrame,      game.facingRight,
                        game.leftHeld,       game.rightHeld,
                        game.jumpHeld,       game.newEntryRank}) {
    digest.add(field);
  }
  digest.add(game.fallingRocks);
  digest.add(game.landedRocks);
  digest.add(static_cast<int64_t>(game.explosions.size()));
  for (const Explosion& explosion : game.explosions) {
    for (int32_t field : {explosion.x, explosion.y, explosion.frame}) {
      digest.add(field);
    }
  }
  digest.add(static_cast<int64_t>(game.highScores.size()));
  for (int32_t score : game.highScores) {
    digest.add(score);
  }
  digest.add(menu.created ? 1 : 0);
  digest.add(menu.menuBigRockX);
  digest.add(menu.menuBigRockY);
  digest.add(menu.menuRocks);
  return digest.value;
}
