/*
 * Checks what startLevel and spawnRock put into the global game. The random parts are tested by
 * replaying std::rand: a test notes the draws for a seed, seeds again, and works out from them the
 * rock kind, door column and rock column that must follow. The order and number of draws are
 * therefore part of what is tested. The other tests preset the state to see what a new level
 * clears, what it keeps and how it counts.
 */
#include "play/level.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

class LevelStart : public ::testing::Test {
 protected:
  void SetUp() override { resetGameState(); }
  void TearDown() override { resetGameState(); }
};

struct Draws {
  int first;
  int second;
  int third;
};

// The next three numbers the generator gives for this seed; leaves it seeded
// the same way again, so the code under test sees the same three.
Draws replaySeed(unsigned seed) {
  std::srand(seed);
  Draws draws{};
  draws.first = std::rand();
  draws.second = std::rand();
  draws.third = std::rand();
  std::srand(seed);
  return draws;
}

// Rock width by kind: Big, Medium, Little.
constexpr int32_t kWidthByKind[] = {32, 16, 8};

TEST_F(LevelStart, KindDoorAndFirstRockComeFromTheFirstThreeDraws) {
  std::set<int32_t> kindsSeen;
  std::set<int32_t> lastColumnsSeen;
  // The rarest thing looked for is a little rock in the last of its 40 columns, about one seed in
  // 120, so 600 seeds can be expected to show it some five times.
  for (unsigned seed = 1; seed <= 600; ++seed) {
    const Draws draws = replaySeed(seed);
    game.level = 0;
    startLevel();

    const auto kind = static_cast<RockKind>(draws.first % 3);
    ASSERT_EQ(game.rockKind, kind) << "seed " << seed;
    ASSERT_EQ(game.rockSize, kWidthByKind[kind]) << "seed " << seed;
    // The door stands in one of 20 columns of 16 pixels, so x runs from 0 to 304; a draw of 47
    // gives column 7, x 112.
    ASSERT_EQ(game.exitX, (draws.second % 20) * 16) << "seed " << seed;
    ASSERT_EQ(game.exitY, 48);
    ASSERT_EQ(game.fallingRocks.size(), 1u);
    const Rock& rock = game.fallingRocks[0];
    // Rocks sit on a grid of their own width: at size 16 there are 20 columns, and a draw of 45
    // gives column 5, x 80.
    const int32_t columns = 320 / game.rockSize;
    ASSERT_EQ(rock.x, game.rockSize * (draws.third % columns)) << "seed " << seed;
    ASSERT_LE(rock.x + game.rockSize, 320) << "seed " << seed;
    EXPECT_EQ(rock.y, -16);
    EXPECT_EQ(rock.falling, 1);
    EXPECT_EQ(rock.tag, 3);
    kindsSeen.insert(game.rockKind);
    if (rock.x == 320 - game.rockSize) {
      lastColumnsSeen.insert(rock.x);
    }
  }
  // The seeds reached every kind and the right-most column of every kind.
  EXPECT_EQ(kindsSeen, (std::set<int32_t>{Big, Medium, Little}));
  EXPECT_EQ(lastColumnsSeen, (std::set<int32_t>{288, 304, 312}));
}

TEST_F(LevelStart, SpawnRockTakesOneDrawInTheCurrentGrid) {
  const struct {
    int32_t rockSize;
    int32_t columns;
  } grids[] = {{32, 10}, {16, 20}, {8, 40}};
  for (const auto& grid : grids) {
    game.rockSize = grid.rockSize;
    game.fallingRocks = {Rock{0, 100, 1, 3}};
    const Draws draws = replaySeed(77);
    spawnRock();
    ASSERT_EQ(game.fallingRocks.size(), 2u);
    EXPECT_EQ(game.fallingRocks[0].y, 100) << "the rock already falling stays first";
    const Rock& rock = game.fallingRocks[1];
    EXPECT_EQ(rock.x, grid.rockSize * (draws.first % grid.columns));
    EXPECT_EQ(rock.y, -16);
    EXPECT_EQ(rock.falling, 1);
    EXPECT_EQ(rock.tag, 3);
    // The generator was seeded again before the spawn, so if the spawn took one number the next is
    // the second; an extra draw inside would give the third here.
    EXPECT_EQ(std::rand(), draws.second) << "exactly one draw per spawn";
  }
}

TEST_F(LevelStart, ClearsTheFieldAndPlacesTheHeroButKeepsTheGameGoing) {
  // The hero's position and the three lists get values a level start does not produce, so anything
  // left over from the old level shows.
  game.level = 4;
  game.lives = 2;
  game.score = 37;
  game.jumpFrames = 9;  // a level started mid-jump keeps the rest of the rise
  game.heroFrame = 11;
  game.facingRight = 1;
  game.leftHeld = 1;
  game.rightHeld = 1;
  game.jumpHeld = 1;
  game.volume = 64;
  game.playStartArmed = 1;
  game.heroX = 10;
  game.heroY = 90;
  game.highScores = {900, 700, 500, 300, 100};
  game.newEntryRank = 2;
  game.landedRocks = {Rock{0, 208, 0, 3}, Rock{0, 192, 0, 3}};
  game.fallingRocks = {Rock{32, 40, 1, 3}, Rock{64, 80, 1, 3}};
  game.explosions = {Explosion{96, 48, 2}};

  startLevel();

  EXPECT_EQ(game.level, 5);
  EXPECT_TRUE(game.landedRocks.empty());
  EXPECT_TRUE(game.explosions.empty());
  // Two rocks were falling before, and a spawn only adds one, so a single rock above the screen
  // means the list was emptied first.
  ASSERT_EQ(game.fallingRocks.size(), 1u);
  EXPECT_EQ(game.fallingRocks[0].y, -16);
  EXPECT_EQ(game.heroX, 160);
  EXPECT_EQ(game.heroY, 176);

  EXPECT_EQ(game.lives, 2);
  EXPECT_EQ(game.score, 37);
  EXPECT_EQ(game.jumpFrames, 9);
  EXPECT_EQ(game.heroFrame, 11);
  EXPECT_EQ(game.facingRight, 1);
  EXPECT_EQ(game.leftHeld, 1);
  EXPECT_EQ(game.rightHeld, 1);
  EXPECT_EQ(game.jumpHeld, 1);
  EXPECT_EQ(game.volume, 64);
  EXPECT_EQ(game.playStartArmed, 1);
  EXPECT_EQ(game.highScores, (std::vector<int32_t>{900, 700, 500, 300, 100}));
  EXPECT_EQ(game.newEntryRank, 2);
}

TEST_F(LevelStart, ANewGameBeginsAtLevelOneAndEachDoorAddsOne) {
  game.level = 0;  // as the title menu leaves it
  startLevel();
  EXPECT_EQ(game.level, 1);
  startLevel();
  EXPECT_EQ(game.level, 2);
}

}  // namespace
