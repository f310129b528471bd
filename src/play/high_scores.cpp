#include "play/high_scores.h"

#include "shell/game_state.h"

void appendDefaultHighScores() {
  for (int32_t score : {1000, 800, 600, 400, 200}) {
    game.highScores.push_back(score);
  }
}

void insertHighScore() {
  std::vector<int32_t>& table = game.highScores;
  game.newEntryRank = -1;
  // From the last place up, every entry the score reaches moves one place down
  // and the score settles above the highest of them.
  for (int k = static_cast<int>(table.size()) - 1; k >= 0; --k) {
    if (table[k] > game.score) {
      continue;
    }
    if (k + 1 < static_cast<int>(table.size())) {
      table[k + 1] = table[k];
    }
    table[k] = game.score;
    game.newEntryRank = k;
  }
}
