/*
 * Builds a running level on top of the base fixture, whose reset would wipe it if it came later.
 */
#include "support/game_in_play.h"

#include "play/level.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"

void GameInPlayTest::SetUp() {
  GameTest::SetUp();
  startLevel();
  game.screenState = Playing;
  game.playStartArmed = 1;
}

void GameInPlayTest::restart() {
  TearDown();
  SetUp();
}

void playFrames(int count) {
  for (int frame = 0; frame < count; ++frame) {
    runFrame();
    presentFrame();
  }
}
