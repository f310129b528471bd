#include "screens/menu.h"

#include <cstdio>
#include <cstdlib>

#include "platform/buttons.h"
#include "play/level.h"
#include "screens/drawing.h"

MenuState menu;

namespace {

constexpr int32_t kPlayChoice = 0;
constexpr int32_t kExitChoice = 1;

// The backdrop rocks drift in the 20 columns of a 16-pixel grid, whatever the
// rock size of the last game.
constexpr int32_t kBackdropColumns = 20;
constexpr int32_t kBackdropColumnWidth = 16;
constexpr int32_t kStartRows = 200;  // a rock's first y lies in 0 to 199
constexpr size_t kBackdropRockCount = 3;
constexpr int32_t kRockFalling = 1;  // as for a newly spawned rock; unused here
constexpr int32_t kRockTag = 3;

constexpr int kTableTop = 50;
constexpr int kTableRowHeight = 15;
constexpr int kPlaceX = 160;
constexpr int kScoreX = 175;
constexpr int kNumberTextSize = 12;  // "-2147483648" and its terminator

struct MenuItem {
  const char* word;
  int x;
  int y;
};

constexpr MenuItem kMenuItems[] = {{"PLAY", 60, 130}, {"EXIT", 60, 150}};

int32_t randomColumnX() { return (std::rand() % kBackdropColumns) * kBackdropColumnWidth; }

int32_t randomStartY() { return std::rand() % kStartRows; }

// The lone rock's y is drawn before its x: these are the run's first draws.
void createMenuState() {
  menu.menuBigRockY = randomStartY();
  menu.menuBigRockX = randomColumnX();
  menu.menuRocks.clear();
  menu.created = true;
}

void startNewGame() {
  game.lives = 3;
  game.level = 0;  // the level start makes it 1
  game.score = 0;
  startLevel();
  game.screenState = Playing;
}

void carryOutChoice() {
  if (game.menuChoice == kExitChoice) {
    game.quitRequested = 1;
  } else {
    startNewGame();
  }
}

// Every press of the frame is handled, also after a choice has been carried out.
void handlePresses() {
  int button = 0;
  while (nextButtonPress(&button)) {
    if (button == ButtonUp || button == ButtonDown) {
      game.menuChoice = game.menuChoice == kPlayChoice ? kExitChoice : kPlayChoice;
    } else if (isFaceButton(button)) {
      carryOutChoice();
    }
  }
}

// One pixel down; once wholly below the display the rock starts again above it
// in a new column.
void drift(int32_t& x, int32_t& y) {
  ++y;
  if (y > kScreenHeight) {
    x = randomColumnX();
    y = -kRockHeight;
  }
}

// Frame 0 of the big strip is the rock itself.
void drawMenuRock(int32_t x, int32_t y) { drawSprite(game.sprites.bigRockFrames[0], x, y); }

// x is drawn before y.
void growBackdrop() {
  if (menu.menuRocks.size() >= kBackdropRockCount) {
    return;
  }
  const int32_t x = randomColumnX();
  const int32_t y = randomStartY();
  menu.menuRocks.push_back(Rock{x, y, kRockFalling, kRockTag});
}

void driftAndDrawBackdrop() {
  for (Rock& rock : menu.menuRocks) {
    drift(rock.x, rock.y);
    drawMenuRock(rock.x, rock.y);
  }
}

void drawNumber(int32_t number, int x, int y, Colour colour) {
  char text[kNumberTextSize];
  std::snprintf(text, sizeof text, "%i", static_cast<int>(number));
  drawTextIn(text, x, y, colour);
}

void drawHighScores() {
  for (size_t i = 0; i < game.highScores.size(); ++i) {
    const int rank = static_cast<int>(i);
    const Colour colour = rank == game.newEntryRank ? kYellow : kWhite;
    const int y = kTableTop + kTableRowHeight * rank;
    drawNumber(rank + 1, kPlaceX, y, colour);
    drawNumber(game.highScores[i], kScoreX, y, colour);
  }
}

// The chosen word again in red, one pixel up and to the left of its white copy.
void drawMenuItems() {
  for (const MenuItem& item : kMenuItems) {
    drawTextIn(item.word, item.x, item.y, kWhite);
  }
  const MenuItem& chosen = kMenuItems[game.menuChoice == kExitChoice ? kExitChoice : kPlayChoice];
  drawTextIn(chosen.word, chosen.x - 1, chosen.y - 1, kRed);
}

}  // namespace

void runMenu() {
  if (!menu.created) {
    createMenuState();
  }
  handlePresses();
  drift(menu.menuBigRockX, menu.menuBigRockY);
  drawSprite(game.sprites.backgroundSprite, 0, 0);
  drawMenuRock(menu.menuBigRockX, menu.menuBigRockY);
  growBackdrop();
  driftAndDrawBackdrop();
  drawHighScores();
  drawMenuItems();
}
