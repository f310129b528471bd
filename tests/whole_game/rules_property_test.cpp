// Whole levels of rock steps from many seeds, with the invariants of the rules
// checked after every step; and whole games of play frames with random
// buttons, with the hero kept on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "play/hero.h"
#include "play/high_scores.h"
#include "play/level.h"
#include "play/rocks.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

constexpr unsigned kSeeds = 12;
constexpr int kStepsPerSeed = 40000;
constexpr int kLevelStartOneIn = 40000;  // now and then the hero reaches the door
constexpr int kGameOverOneIn = 500;      // now and then a score is entered
constexpr int32_t kMaxScoreEntered = 1500;
constexpr size_t kTablePlaces = 5;
constexpr int32_t kMaxColumns = 40;     // little rocks
constexpr int32_t kMaxPileHeight = 10;  // rocks from y = 208 up to y = 64
constexpr int32_t kExplosionDoneFrame = 6;

// What the test knows of the field: the landed rocks as last checked and which
// cells of the grid they fill. A step may only append to landedRocks, so each
// step checks that the earlier rocks are untouched and checks the new one.
struct Field {
  std::vector<Rock> landed;
  std::array<std::array<bool, kMaxPileHeight>, kMaxColumns> taken{};
};

std::string at(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

// What is wrong with a newly landed rock, empty when nothing.
std::string newRockFault(const Rock& rock, Field& field) {
  const int32_t size = game.rockSize;
  const int32_t row = (kGroundY - rock.y) / kRockHeight;
  const bool onGrid = rock.falling == 0 && rock.tag == 3 && rock.x % size == 0 && rock.x >= 0 &&
                      rock.x + size <= kScreenWidth && (kGroundY - rock.y) % kRockHeight == 0 &&
                      row >= 0 && row < kMaxPileHeight;
  if (!onGrid) {
    return "landed rock at " + at(rock.x, rock.y) + " off its grid or above ten; ";
  }
  bool& cell = field.taken[rock.x / size][row];
  if (cell) {
    return "two landed rocks at " + at(rock.x, rock.y) + "; ";
  }
  if (row > 0 && !field.taken[rock.x / size][row - 1]) {
    return "landed rock at " + at(rock.x, rock.y) + " rests on nothing; ";
  }
  cell = true;
  return "";
}

std::string landedFault(Field& field) {
  const std::vector<Rock>& landed = game.landedRocks;
  const size_t before = field.landed.size();
  if (landed.size() < before || landed.size() > before + 1) {
    return "landed rocks went from " + std::to_string(before) + " to " +
           std::to_string(landed.size()) + "; ";
  }
  if (before > 0 && std::memcmp(landed.data(), field.landed.data(), before * sizeof(Rock)) != 0) {
    return "an earlier landed rock changed; ";
  }
  if (landed.size() == before) {
    return "";
  }
  field.landed.push_back(landed.back());
  return newRockFault(landed.back(), field);
}

// Empty string when every invariant of the rock field holds, else what broke.
std::string fieldFault(Field& field, int32_t scoreBefore) {
  std::string fault;
  const int32_t size = game.rockSize;
  if (game.fallingRocks.size() != 1) {
    fault += std::to_string(game.fallingRocks.size()) + " rocks falling; ";
  }
  for (const Rock& rock : game.fallingRocks) {
    if (rock.falling != 1 || rock.x % size != 0 || rock.x < 0 || rock.x + size > kScreenWidth ||
        rock.y < -kRockHeight || rock.y >= kGroundY) {
      fault += "falling rock at " + at(rock.x, rock.y) + " off its grid; ";
    }
  }
  fault += landedFault(field);
  for (const Explosion& explosion : game.explosions) {
    if (explosion.y != game.exitY || explosion.x % size != 0) {
      fault += "explosion at " + at(explosion.x, explosion.y) + "; ";
    }
  }
  if (game.score < 0 || std::abs(game.score - scoreBefore) > 1) {
    fault +=
        "score " + std::to_string(scoreBefore) + " became " + std::to_string(game.score) + "; ";
  }
  return fault;
}

// What is wrong with the table, empty when nothing. bestFive is what it must
// read: the best five of the defaults and every score entered so far.
std::string tableFault(const std::vector<int32_t>& bestFive) {
  const std::vector<int32_t>& table = game.highScores;
  std::string fault;
  if (!std::is_sorted(table.rbegin(), table.rend())) {
    fault += "out of order; ";
  }
  if (table != bestFive) {
    fault += "not the best five scores; ";
  }
  const int32_t rank = game.newEntryRank;
  if (rank < -1 || rank >= static_cast<int32_t>(table.size()) ||
      (rank >= 0 && table[rank] != game.score)) {
    fault += "new entry rank " + std::to_string(rank) + " for score " + std::to_string(game.score) +
             "; ";
  }
  return fault;
}

// Enters a random finished score into the table, leaving the game's score as it was.
void enterRandomScore(std::mt19937& draws, std::vector<int32_t>& bestFive) {
  const int32_t score = game.score;
  game.score = std::uniform_int_distribution<int32_t>(0, kMaxScoreEntered)(draws);
  insertHighScore();
  bestFive.push_back(game.score);
  std::sort(bestFive.rbegin(), bestFive.rend());
  bestFive.resize(kTablePlaces);
  const std::string fault = tableFault(bestFive);
  game.score = score;
  ASSERT_EQ(fault, "");
}

// What the play field's drawing does to every running explosion in a frame.
void advanceExplosionsAsDrawn() {
  for (Explosion& explosion : game.explosions) {
    if (explosion.frame < kExplosionDoneFrame) {
      ++explosion.frame;
    }
  }
}

class RulesProperty : public ::testing::Test {
 protected:
  void SetUp() override { resetGameState(); }
  void TearDown() override { resetGameState(); }
};

TEST_F(RulesProperty, InvariantsHoldAfterEveryRockStep) {
  std::set<int32_t> kindsPlayed;
  int explosionsMade = 0;
  int explosionsRetired = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    resetGameState();
    appendDefaultHighScores();
    std::srand(seed);
    std::mt19937 draws(seed);  // the test's own choices, apart from the game's
    std::uniform_int_distribution<int32_t> heroHeight(0, kGroundY);
    std::uniform_int_distribution<int> oneIn(1, kLevelStartOneIn);
    Field field;
    std::vector<int32_t> bestFive = game.highScores;
    for (int step = 0; step < kStepsPerSeed; ++step) {
      if (step == 0 || oneIn(draws) == 1) {
        startLevel();
        field = Field{};
        ASSERT_TRUE(game.landedRocks.empty() && game.explosions.empty());
      }
      kindsPlayed.insert(game.rockKind);
      game.heroY = heroHeight(draws);
      const int32_t scoreBefore = game.score;
      const size_t explosionsBefore = game.explosions.size();

      updateRocks();
      advanceExplosionsAsDrawn();

      explosionsMade += game.explosions.size() > explosionsBefore ? 1 : 0;
      explosionsRetired += game.explosions.size() < explosionsBefore ? 1 : 0;
      const std::string fault = fieldFault(field, scoreBefore);
      ASSERT_EQ(fault, "") << "seed " << seed << ", step " << step;
      if (oneIn(draws) % kGameOverOneIn == 0) {
        ASSERT_NO_FATAL_FAILURE(enterRandomScore(draws, bestFive)) << "seed " << seed;
      }
    }
  }
  // The runs reached every kind, full columns and the retiring of explosions.
  EXPECT_EQ(kindsPlayed, (std::set<int32_t>{Big, Medium, Little}));
  EXPECT_GT(explosionsMade, 0);
  EXPECT_GT(explosionsRetired, 0);
}

constexpr int kPlayFramesPerSeed = 60000;
constexpr int kLongestHold = 40;  // frames one choice of buttons is held
constexpr int kDropInOneIn = 20;  // now and then the hero drops in as after a strike
constexpr int32_t kColumns = kScreenWidth / kHeroSize;

// Random stretches of walking and jumping, the way a restless player plays.
void holdRandomButtons(std::mt19937& draws) {
  const int choice = std::uniform_int_distribution<int>(0, 5)(draws);
  game.leftHeld = choice == 0 || choice == 3 ? 1 : 0;
  game.rightHeld = choice == 1 || choice == 4 ? 1 : 0;
  game.jumpHeld = choice >= 2 ? 1 : 0;
}

using HeroProperty = RulesProperty;

TEST_F(HeroProperty, TheHeroStaysOnTheScreenAndAboveTheGroundAfterEveryFrame) {
  int strikes = 0;
  int levelsStarted = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    resetGameState();
    std::srand(seed);
    std::mt19937 draws(seed);
    game.screenState = Playing;
    startLevel();
    int holdLeft = 0;
    for (int frame = 0; frame < kPlayFramesPerSeed; ++frame) {
      if (holdLeft-- <= 0) {
        holdRandomButtons(draws);
        holdLeft = std::uniform_int_distribution<int>(1, kLongestHold)(draws);
      }
      if (std::uniform_int_distribution<int>(1, kDropInOneIn)(draws) == 1) {
        // At the door's height in any column, inside the falling rock too: a way
        // in that the respawn itself never takes.
        game.heroX = std::uniform_int_distribution<int32_t>(0, kColumns - 1)(draws) * kHeroSize;
        game.heroY = game.exitY;
      }
      const int32_t livesBefore = game.lives;
      const int32_t levelBefore = game.level;
      advancePlay(false, false);
      strikes += game.lives < livesBefore ? 1 : 0;
      levelsStarted += game.level > levelBefore ? 1 : 0;
      game.lives = 3;  // the game goes on for ever
      ASSERT_GE(game.heroX, 0) << "seed " << seed << ", frame " << frame;
      ASSERT_LE(game.heroX, kScreenWidth - kHeroSize) << "seed " << seed << ", frame " << frame;
      ASSERT_LE(game.heroY, kGroundY) << "seed " << seed << ", frame " << frame;
      ASSERT_EQ(game.screenState, Playing);
    }
  }
  // The games saw strikes and reached doors.
  EXPECT_GT(strikes, 0);
  EXPECT_GT(levelsStarted, 0);
}

}  // namespace
