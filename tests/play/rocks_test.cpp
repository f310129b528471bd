/*
 * Drives updateRocks call by call over lists of rocks and explosions set by hand in the global
 * game. A falling rock moves two pixels and then may land on the ground or on a rock, or explode
 * when it comes to rest in the door's row. Either way the call plays one sound, changes the score,
 * spawns the next rock and ends; a call without a landing can retire one finished explosion
 * instead. The last test checks the scoring rule by itself.
 */
#include "play/rocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

constexpr int32_t kDoorY = 48;
// y grows downwards, so a hero at 208 is below the door at 48 and each landing in the fixture's
// tests adds a point.
constexpr int32_t kHeroOnGround = 208;

class RockStep : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    loadSilentSounds();
    game.exitY = kDoorY;
    game.exitX = 96;
    game.heroY = kHeroOnGround;
  }

  // Channel -1 means all of them. A sound still playing from an earlier case would otherwise be
  // counted in the next one.
  static void stopSounds() { Mix_HaltChannel(-1); }
  static int hitSoundsPlaying() { return channelsPlaying(game.sounds.hitSound); }
  static int explosionSoundsPlaying() { return channelsPlaying(game.sounds.explosionSound); }
};

// A pile of rocks from the ground up; ten make a full column, topped at y = 64.
std::vector<Rock> column(int32_t x, int32_t rocks) {
  std::vector<Rock> pile;
  for (int32_t i = 0; i < rocks; ++i) {
    // Rocks are 16 pixels high whatever their width: the first lies at 208 and the tenth at 208 -
    // 144 = 64.
    pile.push_back(Rock{x, 208 - 16 * i, 0, 3});
  }
  return pile;
}

std::vector<Rock> fullColumn(int32_t x) { return column(x, 10); }

struct FallCase {
  std::string name;
  int32_t rockSize;
  std::vector<Rock> landed;
  Rock falling;        // before the move of 2 pixels
  bool lands;
  int32_t restingY;    // when it lands; otherwise the y it moved to
};

// Landing is judged after the move. A rock at 190 moves to 192, its bottom at 208 meets the top of
// a rock there, and it rests at 192. One moving from 112 to 114 still overlaps a rock at 100,
// which ends at 116, and is lifted to 84; one moving to 116 is clear of it and falls on. With
// rocks at 200 and 208 in one column, the one listed first sets the resting place, 184 or 192.
TEST_F(RockStep, MovesTwoPixelsAndLandsOnTheGroundOrTheFirstRockReached) {
  const std::vector<FallCase> cases = {
      {"reaches the ground exactly", 32, {}, {64, 206, 1, 3}, true, 208},
      {"still above the ground", 32, {}, {64, 204, 1, 3}, false, 206},
      {"below the ground is put on it", 32, {}, {64, 207, 1, 3}, true, 208},
      {"bottom meets a rock's top", 32, {{64, 208, 0, 3}}, {64, 190, 1, 3}, true, 192},
      {"two pixels above a rock", 32, {{64, 208, 0, 3}}, {64, 188, 1, 3}, false, 190},
      {"overlapping a rock is put on it", 32, {{64, 100, 0, 3}}, {64, 112, 1, 3}, true, 84},
      {"wholly below a rock passes it", 32, {{64, 100, 0, 3}}, {64, 114, 1, 3}, false, 116},
      {"neighbour columns are passed", 16, {{16, 208, 0, 3}, {48, 208, 0, 3}},
       {32, 190, 1, 3}, false, 192},
      {"little rocks meet only in their column", 8, {{0, 208, 0, 3}, {16, 208, 0, 3}},
       {8, 190, 1, 3}, false, 192},
      {"the first match in list order decides", 16, {{0, 200, 0, 3}, {0, 208, 0, 3}},
       {0, 190, 1, 3}, true, 184},
      {"the first match in list order decides, reversed", 16,
       {{0, 208, 0, 3}, {0, 200, 0, 3}}, {0, 190, 1, 3}, true, 192},
      {"the tenth rock is filed just below the door's row", 16, column(96, 9),
       {96, 62, 1, 3}, true, 64},
      {"the ground comes before a rock", 16, {{0, 200, 0, 3}}, {0, 206, 1, 3}, true, 208},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    stopSounds();
    game.rockSize = c.rockSize;
    game.landedRocks = c.landed;
    game.fallingRocks = {c.falling};

    updateRocks();

    // The list holds one rock whether or not it landed, because a spawned rock takes the place of
    // a landed one; its y tells the two apart.
    ASSERT_EQ(game.fallingRocks.size(), 1u);
    if (c.lands) {
      ASSERT_EQ(game.landedRocks.size(), c.landed.size() + 1);
      const Rock filed = game.landedRocks.back();
      EXPECT_EQ(filed.x, c.falling.x);
      EXPECT_EQ(filed.y, c.restingY);
      EXPECT_EQ(filed.falling, 0);
      EXPECT_EQ(filed.tag, 3);
      EXPECT_EQ(game.fallingRocks[0].y, -16) << "the next rock is set falling";
      EXPECT_EQ(hitSoundsPlaying(), 1);
    } else {
      EXPECT_EQ(game.landedRocks.size(), c.landed.size());
      EXPECT_EQ(game.fallingRocks[0].y, c.restingY);
      EXPECT_EQ(game.fallingRocks[0].falling, 1);
      EXPECT_EQ(hitSoundsPlaying(), 0);
    }
    EXPECT_EQ(explosionSoundsPlaying(), 0);
  }
}

TEST_F(RockStep, ARockOntoAFullColumnExplodesAtTheDoorsRowInEveryColumn) {
  for (int32_t rockSize : {32, 16, 8}) {
    game.rockSize = rockSize;
    for (int32_t x = 0; x < 320; x += rockSize) {
      SCOPED_TRACE("rock size " + std::to_string(rockSize) + ", x " + std::to_string(x));
      stopSounds();
      game.landedRocks = fullColumn(x);
      game.explosions.clear();
      game.score = 5;
      // The move brings it to 48, where its bottom at 64 touches the tenth rock. That resting
      // place is the door's row, so it explodes instead of being filed.
      game.fallingRocks = {Rock{x, 46, 1, 3}};

      updateRocks();

      EXPECT_EQ(game.landedRocks.size(), 10u) << "the exploding rock is not filed";
      ASSERT_EQ(game.explosions.size(), 1u);
      EXPECT_EQ(game.explosions[0].x, x);
      EXPECT_EQ(game.explosions[0].y, 48);
      EXPECT_EQ(game.explosions[0].frame, 0);
      EXPECT_EQ(explosionSoundsPlaying(), 1);
      EXPECT_EQ(hitSoundsPlaying(), 0);
      EXPECT_EQ(game.score, 6) << "an explosion scores like any landing";
      ASSERT_EQ(game.fallingRocks.size(), 1u);
      EXPECT_EQ(game.fallingRocks[0].y, -16);
    }
  }
}

TEST_F(RockStep, TheNextRockIntoAFullColumnExplodesToo) {
  game.rockSize = 16;
  game.landedRocks = fullColumn(160);
  // The column is not rebuilt between the rocks, so the second one meets what the first left
  // behind.
  for (int rock = 1; rock <= 2; ++rock) {
    game.fallingRocks = {Rock{160, -16, 1, 3}};
    // 31 moves of two pixels take the rock from -16 to 46, one move short of the door's row.
    for (int move = 0; move < 31; ++move) {
      updateRocks();
    }
    ASSERT_EQ(game.fallingRocks[0].y, 46) << "32nd move brings it to rest";
    ASSERT_EQ(game.explosions.size(), static_cast<size_t>(rock - 1));
    updateRocks();
    EXPECT_EQ(game.explosions.size(), static_cast<size_t>(rock));
    EXPECT_EQ(game.landedRocks.size(), 10u);
  }
}

TEST_F(RockStep, ALandingEndsTheCallAndSpawnsExactlyOneRock) {
  game.rockSize = 32;
  const Rock resting = {0, 120, 0, 3};   // not falling: skipped, not moved
  const Rock landing = {64, 206, 1, 3};
  const Rock later = {128, 100, 1, 3};   // after the landing rock: not moved
  game.fallingRocks = {resting, landing, later};
  game.explosions = {Explosion{0, 48, 6}};

  // Notes the draw the spawn will use and the one after it, then seeds again so that updateRocks
  // starts from the same place.
  std::srand(5);
  const int spawnDraw = std::rand();
  const int drawAfter = std::rand();
  std::srand(5);
  updateRocks();

  ASSERT_EQ(game.fallingRocks.size(), 3u);
  EXPECT_EQ(game.fallingRocks[0].y, 120);
  // The landed rock has left the list, so the later one slides down to index 1 and the spawned one
  // goes to the end.
  EXPECT_EQ(game.fallingRocks[1].x, 128);
  EXPECT_EQ(game.fallingRocks[1].y, 100);
  EXPECT_EQ(game.fallingRocks[2].x, 32 * (spawnDraw % 10));
  EXPECT_EQ(game.fallingRocks[2].y, -16) << "the new rock is not moved in this call";
  EXPECT_EQ(std::rand(), drawAfter) << "one spawn, one draw";
  EXPECT_EQ(game.explosions.size(), 1u) << "no explosion is retired in a landing call";
  EXPECT_EQ(game.score, 1);
}

TEST_F(RockStep, RetiresOneFinishedExplosionPerCallWithoutLanding) {
  game.rockSize = 32;
  game.fallingRocks = {Rock{0, -16, 1, 3}};
  // Frames 6 and 7 count as finished and 3 does not. Each call removes the first finished one in
  // list order, so x 0 goes first, then 64, then 96, and the fourth call finds none to remove.
  game.explosions = {Explosion{0, 48, 6}, Explosion{32, 48, 3}, Explosion{64, 48, 7},
                     Explosion{96, 48, 6}};

  updateRocks();
  ASSERT_EQ(game.explosions.size(), 3u);
  EXPECT_EQ(game.explosions[0].x, 32);
  EXPECT_EQ(game.explosions[1].x, 64);
  EXPECT_EQ(game.explosions[2].x, 96);

  updateRocks();
  ASSERT_EQ(game.explosions.size(), 2u);
  EXPECT_EQ(game.explosions[0].x, 32);
  EXPECT_EQ(game.explosions[1].x, 96);

  updateRocks();
  updateRocks();
  ASSERT_EQ(game.explosions.size(), 1u);
  EXPECT_EQ(game.explosions[0].x, 32) << "a running explosion stays";
  // Four calls of two pixels from -16; the rock kept falling while explosions were retired.
  EXPECT_EQ(game.fallingRocks[0].y, -8);
}

TEST_F(RockStep, WithNoRockInTheAirOnlyExplosionsAreRetired) {
  game.explosions = {Explosion{0, 48, 6}};
  updateRocks();
  EXPECT_TRUE(game.explosions.empty());
  // Only a landing spawns a rock, so an empty list stays empty.
  EXPECT_TRUE(game.fallingRocks.empty());
  EXPECT_TRUE(game.landedRocks.empty());
  EXPECT_EQ(game.score, 0);
}

TEST(ScoreLanding, OnePointUpWhileTheHeroIsBelowTheDoorElseDownToZero) {
  const struct {
    int32_t heroY;
    int32_t scoreBefore;
    int32_t scoreAfter;
  } cases[] = {
      {208, 0, 1}, {49, 5, 6},  // lower than the door
      {48, 5, 4},               // level with the door is not lower
      {48, 0, 0},  {0, 1, 0}, {-20, 0, 0},
  };
  // This test has no fixture, so it clears the shared state itself, here and again at the end for
  // the tests that follow.
  resetGameState();
  game.exitY = kDoorY;
  for (const auto& c : cases) {
    // A hero at 49 is one pixel below the door and gains a point; at 48 he loses one, and a score
    // of 0 stays at 0.
    game.heroY = c.heroY;
    game.score = c.scoreBefore;
    scoreLanding();
    EXPECT_EQ(game.score, c.scoreAfter) << "hero y " << c.heroY << ", score " << c.scoreBefore;
  }
  resetGameState();
}

}  // namespace
