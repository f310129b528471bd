#include "frame_cases.h"

#include <cstdlib>
#include <cstring>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "play/level.h"
#include "screens/drawing.h"
#include "screens/menu.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "shell/lifecycle.h"

namespace {

constexpr unsigned kSeed = 12;  // any fixed seed: the same level every run
constexpr int32_t kColumns = kScreenWidth / kLittleRockWidth;  // 40
constexpr int32_t kBusiestRocks = 400;                         // ten high in every column
constexpr int32_t kDoorY = 48;
constexpr int32_t kSevenDigits = 1234567;
constexpr int32_t kHeroInTheAirX = 160;
constexpr int32_t kHeroInTheAirY = 20;  // above every pile, touching nothing
constexpr int32_t kMidWalkFrame = 2;    // between the footsteps, so no sound starts
constexpr int32_t kBurstFrame = 2;

GameState startedGame;  // as start-up left it
GameState caseGame;
MenuState caseMenu;

void keepCaseState() {
  caseGame = game;
  caseMenu = menu;
}

void fromStartedGame() {
  game = startedGame;
  menu = MenuState{};
}

// What no frame can go below: the clearing and the background, then the flip.
void drawFloor() {
  clearDisplay();
  drawSprite(game.sprites.backgroundSprite, 0, 0);
}

void drawNothing() {}

void setUpNothing() {
  fromStartedGame();
  keepCaseState();
}

void setUpFreshPlay() {
  fromStartedGame();
  std::srand(kSeed);
  game.level = 0;  // the level start makes it 1
  startLevel();
  game.screenState = Playing;
  game.heroFrame = kMidWalkFrame;
  game.facingRight = 1;
  holdButtons({ButtonRight});
  keepCaseState();
}

void setUpBusiestPlayOfAll() { setUpBusiestPlay(kBusiestRocks); }

void setUpBusiestPause() {
  setUpBusiestPlay(kBusiestRocks);
  game.screenState = Paused;
  keepCaseState();
}

// The lone big rock and the three backdrop rocks in mid-fall, the newest
// high score in yellow.
void setUpMenu() {
  fromStartedGame();
  game.screenState = Menu;
  game.newEntryRank = 0;
  menu.created = true;
  menu.menuBigRockX = 64;
  menu.menuBigRockY = 40;
  menu.menuRocks = {Rock{16, 100, 1, 3}, Rock{160, 20, 1, 3}, Rock{288, 180, 1, 3}};
  holdButtons({});
  keepCaseState();
}

void statusText() { drawTextIn("SCORE: 1234567", 220, 0, kWhite); }

// A whole frame's own work is the real frame code's: clear and handler.
const std::vector<FrameCase> kCases = {
    {"floor", setUpNothing, drawFloor, true},
    {"flip", setUpNothing, drawNothing, true},
    {"play-fresh", setUpFreshPlay, runFrame, true},
    {"play-busiest", setUpBusiestPlayOfAll, runFrame, true},
    {"pause-busiest", setUpBusiestPause, runFrame, true},
    {"menu", setUpMenu, runFrame, true},
    {"status-text", setUpNothing, statusText, false},
    {"rocks-0", [] { setUpBusiestPlay(0); }, runFrame, true},
    {"rocks-50", [] { setUpBusiestPlay(50); }, runFrame, true},
    {"rocks-100", [] { setUpBusiestPlay(100); }, runFrame, true},
    {"rocks-200", [] { setUpBusiestPlay(200); }, runFrame, true},
    {"rocks-400", setUpBusiestPlayOfAll, runFrame, true},
};

}  // namespace

bool openBenchGame() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A headless frame is the console's own size: no enlarged window to present.
  setenv("SDL12COMPAT_WINDOW_SCALING", "1", 0);
  char name[] = "talusfall";
  char* argv[] = {name, nullptr};
  beginButtonScript();
  if (!startUp(1, argv)) {
    return false;
  }
  startedGame = game;
  return game.font != nullptr && game.sprites.backgroundSprite != nullptr;
}

void closeBenchGame() {
  endButtonScript();
  shutDown();
  game = GameState{};
  menu = MenuState{};
}

const std::vector<FrameCase>& frameCases() { return kCases; }

const FrameCase* findFrameCase(const char* name) {
  for (const FrameCase& frameCase : kCases) {
    if (std::strcmp(frameCase.name, name) == 0) {
      return &frameCase;
    }
  }
  return nullptr;
}

void runCaseFrame(const FrameCase& frameCase) {
  frameCase.draw();
  if (frameCase.presents) {
    presentFrame();
  }
}

void restoreCaseState() {
  game = caseGame;
  menu = caseMenu;
}

// Little rocks filled in row by row from the ground, the falling rock high up,
// one burst at the door's row, seven-digit level and score, and the hero
// falling through the air with Right and A held, so that every collision test
// walks every rock.
void setUpBusiestPlay(int landedRocks) {
  fromStartedGame();
  game.screenState = Playing;
  game.rockKind = Little;
  game.rockSize = kLittleRockWidth;
  game.level = kSevenDigits;
  game.score = kSevenDigits;
  game.exitX = 96;
  game.exitY = kDoorY;
  game.heroX = kHeroInTheAirX;
  game.heroY = kHeroInTheAirY;
  game.heroFrame = kMidWalkFrame;
  game.facingRight = 1;
  for (int32_t rock = 0; rock < landedRocks && rock < kBusiestRocks; ++rock) {
    const int32_t x = (rock % kColumns) * kLittleRockWidth;
    const int32_t y = kGroundY - kRockHeight * (rock / kColumns);
    game.landedRocks.push_back(Rock{x, y, 0, 3});
  }
  game.fallingRocks = {Rock{8, 0, 1, 3}};
  game.explosions = {Explosion{200, kDoorY, kBurstFrame}};
  holdButtons({ButtonRight, ButtonA});
  keepCaseState();
}
