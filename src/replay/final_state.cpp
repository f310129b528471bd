/*
 * Joins fields of the global game state, read at the time of the call, into one line, and changes
 * none of them.
 */
#include "replay/final_state.h"

#include "shell/game_state.h"

std::string finalStateLine(uint32_t frames) {
  // Indexed by the value of screenState, so the names must keep the order of its values.
  static const char* const kScreenNames[] = {"Intro", "Menu", "Playing", "Paused"};
  const int32_t state = game.screenState;
  std::string line =
      "frames=" + std::to_string(frames) +
      " screen=" + (state >= Intro && state <= Paused ? kScreenNames[state] : "none") +
      " level=" + std::to_string(game.level) + " lives=" + std::to_string(game.lives) +
      " score=" + std::to_string(game.score) + " high-scores=";
  for (size_t i = 0; i < game.highScores.size(); ++i) {
    line += (i == 0 ? "" : ",") + std::to_string(game.highScores[i]);
  }
  return line;
}
