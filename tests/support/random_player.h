#pragma once
// A seeded player who presses and holds buttons at random, but with enough
// purpose to see every screen: it leaves the intro, plays a few games (walking,
// jumping, climbing towards the door, changing the volume, pausing, now and
// then abandoning a game), loses them, and at last chooses EXIT.

#include <random>

#include "platform/button_script.h"

struct RandomPlayer {
  explicit RandomPlayer(unsigned seed);

  std::mt19937 draws;
  int gamesToPlay;
  ButtonFrame holding;    // the buttons of the current stretch of play
  int stretchLeft = 0;    // frames until the next choice
  bool climber = false;   // this game is mostly spent heading for the door
  bool climbing = false;  // heading for the door, jumping where blocked
  int32_t lastHeroX = -1;
};

// The buttons for the next frame, given the game as it is now.
ButtonFrame nextFrame(RandomPlayer& player);
