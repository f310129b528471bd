/*
 * Checks the hero's contact tests against hand-placed rocks and a door, with no play frame run.
 * Each case writes positions straight into the shared game state, calls the tests and compares the
 * numbers they return. The rock tests come in pairs, one for landed rocks and one for falling
 * rocks, so cases are run against both lists with the other left empty. The expected values pin
 * the exact pixel at which an answer changes, and so the hero's 16-pixel size too.
 */
#include "play/collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

class HeroTests : public ::testing::Test {
 protected:
  // The tests read the one global game, so it is reset on both sides of a case: rocks or a door
  // left in it would change later answers.
  void SetUp() override { resetGameState(); }
  void TearDown() override { resetGameState(); }

  static void placeHero(int32_t x, int32_t y) {
    game.heroX = x;
    game.heroY = y;
  }
};

// No row expects both answers: at hero y 128 the feet touch the rock's top at 144 and only stand,
// at 129 they share a pixel row and only overlap.
struct RockCase {
  std::string name;
  int32_t rockSize;
  int32_t heroX;
  int32_t heroY;
  int32_t overlaps;  // expected of the overlap test, 1 or 0
  int32_t stands;    // expected of the standing test, 1 or 0
};

// One rock at (64, 144); the hero placed around it.
const std::vector<RockCase> kRockCases = {
    {"standing on top", 16, 64, 128, 0, 1},
    {"one pixel sunk in", 16, 64, 129, 1, 0},
    {"one pixel above", 16, 64, 127, 0, 0},
    {"standing on the left corner", 16, 49, 128, 0, 1},
    {"standing on the right corner", 16, 79, 128, 0, 1},
    {"level, one pixel into the left edge", 16, 49, 144, 1, 0},
    {"level, one pixel into the right edge", 16, 79, 144, 1, 0},
    {"touching the left edge", 16, 48, 144, 0, 0},
    {"touching the right edge", 16, 80, 144, 0, 0},
    {"touching edges, at standing height", 16, 80, 128, 0, 0},
    {"just under the rock", 16, 64, 160, 0, 0},
    {"one pixel up into the rock's bottom", 16, 64, 159, 1, 0},
    {"big rock, right edge one pixel in", 32, 95, 150, 1, 0},
    {"big rock, touching its right edge", 32, 96, 150, 0, 0},
    {"big rock, standing on its far end", 32, 95, 128, 0, 1},
    {"little rock, right edge one pixel in", 8, 71, 150, 1, 0},
    {"little rock, touching its right edge", 8, 72, 150, 0, 0},
    {"little rock, left edge one pixel in", 8, 49, 150, 1, 0},
    {"little rock, touching its left edge", 8, 48, 150, 0, 0},
};

// With a single rock in the list, the 1 in the table is both "yes" and that rock's position.
TEST_F(HeroTests, RockTestsMatchSharedPixelsAndExactFooting) {
  const Rock rock = {64, 144, 0, 3};
  for (const RockCase& c : kRockCases) {
    SCOPED_TRACE(c.name);
    game.rockSize = c.rockSize;
    placeHero(c.heroX, c.heroY);

    game.landedRocks = {rock};
    game.fallingRocks.clear();
    EXPECT_EQ(heroOverlapsLandedRock(), c.overlaps);
    EXPECT_EQ(heroStandsOnLandedRock(), c.stands);
    EXPECT_EQ(heroOverlapsFallingRock(), 0);
    EXPECT_EQ(heroStandsOnFallingRock(), 0);

    // The same rock now changes lists, which shows that each test reads its own list and ignores
    // the other.
    game.fallingRocks = {rock};
    game.landedRocks.clear();
    EXPECT_EQ(heroOverlapsFallingRock(), c.overlaps);
    EXPECT_EQ(heroStandsOnFallingRock(), c.stands);
    EXPECT_EQ(heroOverlapsLandedRock(), 0);
    EXPECT_EQ(heroStandsOnLandedRock(), 0);
  }
}

TEST_F(HeroTests, ALittleRockIsMetAtTwentyThreeHeroPositions) {
  game.rockSize = 8;
  game.landedRocks = {Rock{64, 144, 0, 3}};
  int32_t first = 0;
  int32_t last = 0;
  int32_t count = 0;
  for (int32_t x = 0; x < 160; ++x) {
    placeHero(x, 144);
    if (heroOverlapsLandedRock() != 0) {
      first = count == 0 ? x : first;
      last = x;
      ++count;
    }
  }
  // A hero 16 wide and a rock 8 wide share a pixel at 16 + 8 - 1 = 23 places. As 49 to 71 is also
  // 23 places, the count and both ends together rule out a gap.
  EXPECT_EQ(count, 23);
  EXPECT_EQ(first, 64 - 15);
  EXPECT_EQ(last, 64 + 7);
}

TEST_F(HeroTests, RockTestsReportTheFirstMatchingPositionCountedFromOne) {
  game.rockSize = 16;
  placeHero(64, 128);
  const Rock apart = {200, 144, 0, 3};
  const Rock below = {64, 144, 0, 3};     // the hero stands on it
  const Rock beside = {72, 136, 0, 3};    // overlaps the hero
  const Rock inside = {64, 128, 0, 3};    // overlaps the hero

  // The same positions in either list; the other list stays empty, so its test
  // adds 0 to each sum.
  for (std::vector<Rock>* list : {&game.landedRocks, &game.fallingRocks}) {
    game.landedRocks.clear();
    game.fallingRocks.clear();
    EXPECT_EQ(heroOverlapsLandedRock(), 0);
    EXPECT_EQ(heroOverlapsFallingRock(), 0);
    EXPECT_EQ(heroStandsOnLandedRock(), 0);
    EXPECT_EQ(heroStandsOnFallingRock(), 0);

    *list = {below, apart};
    EXPECT_EQ(heroStandsOnLandedRock() + heroStandsOnFallingRock(), 1);

    *list = {apart, below, beside, apart, inside, below};
    // The two tests pick different rocks from one list: beside, in third place, is the first to
    // overlap, while below, in second place, is the first stood on. The later matches, inside and
    // the second below, must not alter the answer.
    EXPECT_EQ(heroOverlapsLandedRock() + heroOverlapsFallingRock(), 3);
    EXPECT_EQ(heroStandsOnLandedRock() + heroStandsOnFallingRock(), 2);
  }
}

struct DoorCase {
  int32_t heroX;
  int32_t heroY;
  int32_t expected;
};

// With the door at (96, 48) the hero counts from y 33 to 48, but from x 81 to 111, fifteen pixels
// to either side.
TEST_F(HeroTests, TheDoorCountsOnlyWithTheHeroLevelWithItOrUpToFifteenAbove) {
  game.exitX = 96;
  game.exitY = 48;
  const DoorCase cases[] = {
      {96, 33, 1},  {96, 48, 1},  {96, 32, 0},  {96, 49, 0},  // the one-sided window
      {96, 60, 0},                                             // overlapping, but lower
      {81, 48, 1},  {111, 48, 1}, {80, 48, 0},  {112, 48, 0},
  };
  for (const DoorCase& c : cases) {
    placeHero(c.heroX, c.heroY);
    EXPECT_EQ(heroAtExit(), c.expected) << "hero at " << c.heroX << ", " << c.heroY;
  }
}

// The window reaches 20 pixels from the door at (96, 48). On the left x 76, exactly 20 away, still
// counts, while on top y 28, also 20 away, does not; on the right and below the last places are
// 115 and 67.
TEST_F(HeroTests, NearTheDoorIsAWindowInclusiveOnTheLeftExclusiveOnTop) {
  game.exitX = 96;
  game.exitY = 48;
  const DoorCase cases[] = {
      {76, 48, 1},  {75, 48, 0},  {115, 48, 1}, {116, 48, 0},
      {96, 28, 0},  {96, 29, 1},  {96, 67, 1},  {96, 68, 0},
      {76, 29, 1},  {115, 67, 1}, {75, 29, 0},  {115, 68, 0},
  };
  for (const DoorCase& c : cases) {
    placeHero(c.heroX, c.heroY);
    EXPECT_EQ(heroNearExit(), c.expected) << "hero at " << c.heroX << ", " << c.heroY;
  }
}

}  // namespace
