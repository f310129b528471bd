/*
 * Checks how a finished game's score enters the five-entry table. A test sets game.score, calls
 * insertHighScore and compares the whole table and newEntryRank, the index of the entry just made
 * or -1 when the score did not get in. The table belongs to the one global game, so the fixture
 * resets it before and after.
 */
#include "play/high_scores.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

using Table = std::vector<int32_t>;

class HighScores : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameState();
    appendDefaultHighScores();
  }
  void TearDown() override { resetGameState(); }

  static void finishGameWith(int32_t score) {
    game.score = score;
    insertHighScore();
  }
};

TEST_F(HighScores, StartFromTheFiveDefaultsWithNoEntryMarked) {
  EXPECT_EQ(game.highScores, (Table{1000, 800, 600, 400, 200}));
  EXPECT_EQ(game.newEntryRank, -1);
}

TEST_F(HighScores, AScoreGoesAboveEveryEntryItEqualsOrBeats) {
  const struct {
    int32_t score;
    Table table;
    int32_t rank;
  } cases[] = {
      {0, {1000, 800, 600, 400, 200}, -1},
      {199, {1000, 800, 600, 400, 200}, -1},
      {200, {1000, 800, 600, 400, 200}, 4},  // the new 200 replaces the old one
      {201, {1000, 800, 600, 400, 201}, 4},
      {600, {1000, 800, 600, 600, 400}, 2},
      {799, {1000, 800, 799, 600, 400}, 2},
      {1000, {1000, 1000, 800, 600, 400}, 0},
      {123456, {123456, 1000, 800, 600, 400}, 0},
  };
  for (const auto& c : cases) {
    // The defaults are appended, not assigned, so the last case's five scores have to go first.
    game.highScores.clear();
    appendDefaultHighScores();
    finishGameWith(c.score);
    EXPECT_EQ(game.highScores, c.table) << "score " << c.score;
    EXPECT_EQ(game.newEntryRank, c.rank) << "score " << c.score;
  }
}

TEST_F(HighScores, EachGameOverMarksOnlyItsOwnEntry) {
  // 600 enters at index 2 and pushes out 200; 700 then takes index 2 and pushes out 400, which
  // leaves two 600s at the end.
  finishGameWith(600);
  finishGameWith(700);
  EXPECT_EQ(game.highScores, (Table{1000, 800, 700, 600, 600}));
  EXPECT_EQ(game.newEntryRank, 2);

  finishGameWith(0);  // enters nothing and takes the mark away
  EXPECT_EQ(game.highScores, (Table{1000, 800, 700, 600, 600}));
  EXPECT_EQ(game.newEntryRank, -1);

  finishGameWith(600);  // equal to the last two: goes above both
  EXPECT_EQ(game.highScores, (Table{1000, 800, 700, 600, 600}));
  EXPECT_EQ(game.newEntryRank, 3);
}

}  // namespace
