#pragma once

#include <cstdint>
#include <vector>

#include "shell/game_state.h"

// The title menu's backdrop, made on its first frame and kept between visits.
struct MenuState {
  bool created = false;
  int32_t menuBigRockX = 0;
  int32_t menuBigRockY = 0;
  std::vector<Rock> menuRocks;
};

extern MenuState menu;

// The title menu: PLAY or EXIT over drifting rocks and the high-score table.
void runMenu();
