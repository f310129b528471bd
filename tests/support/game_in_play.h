#pragma once
// A game in play on its first level, Start armed: what a pause needs.

#include "support/game_fixture.h"

class GameInPlayTest : public GameTest {
 protected:
  void SetUp() override;

  // A fresh game in play, for the next case of a table.
  void restart();
};

// Whole frames as the loop runs them: the handler, then the frame's end.
void playFrames(int count);
