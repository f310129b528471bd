/*
 * Runs the title menu one frame at a time and checks the shared game and menu state and the pixels
 * left on the display. Where random numbers matter, a test seeds the generator, runs the menu,
 * seeds it again and draws the same numbers by hand, so both the values and the count of draws
 * must agree. Button tests queue their presses before the frame that is to take them. The text
 * tests look for colours in boxes around each line of text, not at the pixels of single letters.
 */
#include "screens/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

constexpr unsigned kSeed = 4242;

constexpr Colour kBackdropBlue = {0, 0, 255};
constexpr Colour kRockGreen = {0, 255, 0};
constexpr Colour kWrongFrameMagenta = {200, 0, 200};
constexpr Colour kWhite = {255, 255, 255};
constexpr Colour kYellow = {255, 255, 0};
constexpr Colour kRed = {255, 0, 0};

// The right and bottom edges of the pixels of one colour within a box.
struct Extent {
  bool found = false;
  int right = -1;
  int bottom = -1;
};

// Scans the box with all four bounds included. The right and bottom edges may come from different
// pixels. With no match, found stays false and both edges stay -1, so callers must look at found
// first.
Extent extentOf(int left, int top, int right, int bottom, Colour colour) {
  Extent extent;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (shows(x, y, colour)) {
        extent.found = true;
        extent.right = std::max(extent.right, x);
        extent.bottom = std::max(extent.bottom, y);
      }
    }
  }
  return extent;
}

// One of 20 columns, 16 pixels apart, from 0 to 304. Each call takes exactly one number from the
// generator, which the draw counts in the tests rest on.
int randomColumnX() { return (std::rand() % 20) * 16; }
int randomStartY() { return std::rand() % 200; }

class MenuScreen : public GameTest {
 protected:
  // A blue backdrop and green rocks; any other rock frame is magenta, so that a
  // rock drawn from the wrong strip or frame shows.
  void giveSolidSprites() {
    SpriteSet& sprites = game.sprites;
    sprites.backgroundSprite = solidSprite(kScreenWidth, kScreenHeight, kBackdropBlue);
    sprites.bigRockFrames[0] = solidSprite(32, 16, kRockGreen);
    sprites.bigRockFrames[1] = solidSprite(32, 16, kWrongFrameMagenta);
    sprites.mediumRockFrames[0] = solidSprite(16, 16, kWrongFrameMagenta);
    sprites.littleRockFrames[0] = solidSprite(8, 16, kWrongFrameMagenta);
  }

  // Marks the backdrop as already created, so that the next frame moves these rocks instead of
  // placing a lone rock of its own. With three rocks in the list no further ones are added either,
  // and a frame draws no random numbers unless a rock wraps.
  void givenBackdrop(int loneX, int loneY, std::vector<Rock> rocks) {
    menu.created = true;
    menu.menuBigRockX = loneX;
    menu.menuBigRockY = loneY;
    menu.menuRocks = std::move(rocks);
  }
};

TEST_F(MenuScreen, FirstFramesDrawTheBackdropInAFixedOrder) {
  std::srand(kSeed);
  runMenu();
  runMenu();
  runMenu();
  runMenu();  // the backdrop is full: no more draws unless a rock wraps
  // Takes the number that follows the menu's own draws. The replay below makes eight draws, two
  // for the lone rock and two for each of three others, and must then land on this same number.
  const int afterMenu = std::rand();

  std::srand(kSeed);
  // The lone rock draws its y before its x, while the other rocks draw x first. Swapping either
  // pair would keep the count right but give other positions.
  const int loneY = randomStartY();
  const int loneX = randomColumnX();
  std::vector<Rock> expected;
  for (int i = 0; i < 3; ++i) {
    const int x = randomColumnX();
    const int y = randomStartY();
    expected.push_back(Rock{x, y, 1, 3});
  }
  EXPECT_EQ(std::rand(), afterMenu) << "the menu drew more or fewer numbers";

  EXPECT_EQ(menu.menuBigRockX, loneX);
  EXPECT_EQ(menu.menuBigRockY, loneY + 4);
  ASSERT_EQ(menu.menuRocks.size(), 3u);
  // The three rocks arrive in frames 0, 1 and 2, so after four frames they have moved 4, 3 and 2
  // pixels.
  for (size_t i = 0; i < 3; ++i) {
    // The rock appended in frame i moved in that frame and in each one after.
    const int moves = 4 - static_cast<int>(i);
    EXPECT_EQ(menu.menuRocks[i].x, expected[i].x) << "rock " << i;
    EXPECT_EQ(menu.menuRocks[i].y, expected[i].y + moves) << "rock " << i;
    EXPECT_EQ(menu.menuRocks[i].falling, 1);
    EXPECT_EQ(menu.menuRocks[i].tag, 3);
  }
}

TEST_F(MenuScreen, DrawsBackgroundThenBigRockFrameZeroWhateverTheLastLevel) {
  giveSolidSprites();
  // A level of little rocks is left in the state, so a menu that followed the level's strip would
  // paint magenta.
  game.rockKind = Little;
  game.rockSize = 8;
  // Rocks move one pixel before they are drawn, so each start lies one row above the place
  // checked: 99 shows at 100 and 199 at 200.
  givenBackdrop(16, 99, {{288, 9, 1, 3}, {0, 199, 1, 3}, {128, 239, 1, 3}});
  runMenu();
  EXPECT_TRUE(shows(16, 100, kRockGreen)) << "lone rock, top-left";
  EXPECT_TRUE(shows(47, 115, kRockGreen)) << "lone rock, bottom-right";
  EXPECT_TRUE(shows(15, 100, kBackdropBlue));
  EXPECT_TRUE(shows(16, 99, kBackdropBlue));
  EXPECT_TRUE(shows(288, 10, kRockGreen));
  EXPECT_TRUE(shows(319, 25, kRockGreen));
  EXPECT_TRUE(shows(0, 200, kRockGreen));
  EXPECT_TRUE(shows(160, 239, kBackdropBlue)) << "the rock at 240 is below the display";
  EXPECT_FALSE(boxShows(0, 0, 319, 239, kWrongFrameMagenta));
}

TEST_F(MenuScreen, ARockPassingTwoHundredFortyWrapsToANewColumnInTheSameFrame) {
  giveSolidSprites();
  // The lone rock reaches 240 and is kept; the second backdrop rock passes it.
  givenBackdrop(64, 239, {{0, 10, 1, 3}, {128, 240, 1, 3}, {256, 100, 1, 3}});
  // The limit is strict: 239 moves to 240 and stays, while 240 moves to 241 and wraps.
  std::srand(kSeed);
  runMenu();
  const int afterMenu = std::rand();

  std::srand(kSeed);
  const int newColumn = randomColumnX();
  EXPECT_EQ(std::rand(), afterMenu) << "exactly one draw, for the wrapped rock";
  EXPECT_EQ(menu.menuBigRockX, 64);
  EXPECT_EQ(menu.menuBigRockY, 240);
  EXPECT_EQ(menu.menuRocks[1].x, newColumn);
  // The wrapped rock is not moved again in this frame, or it would stand at -15.
  EXPECT_EQ(menu.menuRocks[1].y, -16);
  // This rock now covers rows from 11 down, which is why the box checked below stops at row 10.
  EXPECT_EQ(menu.menuRocks[0].y, 11);
  EXPECT_EQ(menu.menuRocks[2].y, 101);
  // Drawn at -16, wholly above the top edge: nothing shows at the top yet.
  EXPECT_FALSE(boxShows(0, 0, 319, 10, kRockGreen));

  runMenu();
  EXPECT_EQ(menu.menuRocks[1].y, -15);
  EXPECT_TRUE(shows(newColumn, 0, kRockGreen)) << "its bottom row shows from the next frame";
  EXPECT_TRUE(shows(newColumn, 1, kBackdropBlue)) << "and only that row";
}

// Presses queued for a single frame, with the highlighted item before and after it: 0 is PLAY and
// 1 is EXIT.
struct PressCase {
  std::vector<int> presses;
  int32_t startChoice;
  int32_t expectedChoice;
};

TEST_F(MenuScreen, UpOrDownTogglesTheHighlightOtherButtonsDoNot) {
  // With two items each press of Up or Down flips the choice, so an odd number changes it and an
  // even number restores it: three presses from 0 end at 1.
  const PressCase cases[] = {
      {{ButtonUp}, 0, 1},
      {{ButtonDown}, 0, 1},
      {{ButtonUp}, 1, 0},
      {{ButtonDown}, 1, 0},
      {{ButtonUp, ButtonUp}, 0, 0},
      {{ButtonUp, ButtonDown}, 1, 1},
      {{ButtonUp, ButtonUp, ButtonDown}, 0, 1},
      {{ButtonLeft, ButtonRight, ButtonStart, ButtonSelect, ButtonVolumeUp, ButtonVolumeDown},
       0, 0},
  };
  for (const PressCase& c : cases) {
    // The cases share one fixture, so the screen and the highlight are set anew for each.
    game.screenState = Menu;
    game.menuChoice = c.startChoice;
    for (int button : c.presses) {
      pressButton(button);
    }
    runMenu();
    EXPECT_EQ(game.menuChoice, c.expectedChoice)
        << c.presses.size() << " presses from choice " << c.startChoice;
    EXPECT_EQ(game.screenState, Menu) << "no choice was carried out";
    EXPECT_EQ(game.quitRequested, 0);
  }
}

TEST_F(MenuScreen, FaceButtonOnPlayStartsANewGame) {
  game.highScores = {1000, 800, 600, 400, 200};
  game.screenState = Menu;
  // Leftovers of a finished game, each unlike its new-game value, so that a field the start forgot
  // to reset would show.
  game.lives = 0;
  game.level = 7;
  game.score = 345;
  game.landedRocks = {{0, 208, 0, 3}};
  pressButton(ButtonX);
  runMenu();
  EXPECT_EQ(game.screenState, Playing);
  EXPECT_EQ(game.lives, 3);
  EXPECT_EQ(game.level, 1);
  EXPECT_EQ(game.score, 0);
  EXPECT_TRUE(game.landedRocks.empty()) << "a level was started";
  EXPECT_EQ(game.fallingRocks.size(), 1u);
  EXPECT_EQ(game.quitRequested, 0);
  EXPECT_EQ(game.highScores.size(), 5u);
}

// One frame takes both presses: A starts the game from PLAY, then Down still moves the highlight
// from 0 to 1. Carrying out a choice does not cut the queue short.
TEST_F(MenuScreen, PressesAfterAChoiceAreStillHandled) {
  game.screenState = Menu;
  pressButton(ButtonA);
  pressButton(ButtonDown);
  runMenu();
  EXPECT_EQ(game.screenState, Playing);
  EXPECT_EQ(game.menuChoice, 1);
}

TEST_F(MenuScreen, FaceButtonOnExitEndsTheLoopAfterThisFrameWithoutAGame) {
  // The lone rock serves as a frame counter, moving one pixel in each menu frame: 50 to 51 means
  // that one frame ran.
  givenBackdrop(0, 50, {{0, 10, 1, 3}, {32, 10, 1, 3}, {64, 10, 1, 3}});
  game.screenState = Menu;
  game.menuChoice = 1;
  game.level = 7;
  pressButton(ButtonB);
  runFrameLoop();
  EXPECT_EQ(game.quitRequested, 1);
  EXPECT_EQ(menu.menuBigRockY, 51) << "the loop ended after exactly one menu frame";
  EXPECT_EQ(game.screenState, Menu);
  EXPECT_EQ(game.level, 7) << "no game was started";
  EXPECT_TRUE(game.fallingRocks.empty());
}

// The table and the items stand on black: without a background sprite the
// display stays as the frame loop cleared it.
class MenuTexts : public MenuScreen {
 protected:
  // The base set-up runs first, so that nothing it does can replace the scores and the backdrop
  // given here.
  void SetUp() override {
    MenuScreen::SetUp();
    openGameFont();
    game.highScores = {1000, 800, 600, 400, 200};
    givenBackdrop(0, -200, {});  // rocks out of sight
  }

  // Row i of the table: its place and score, from x 160 to 220.
  static bool rowShows(int row, Colour colour) {
    // Rows stand 15 pixels apart and the box is 14 high, so row 0 covers 50 to 63 and cannot pick
    // up colour from row 1, which starts at 65.
    const int top = 50 + 15 * row;
    return boxShows(160, top, 220, top + 13, colour);
  }
};

TEST_F(MenuTexts, OnlyTheNewEntryRowIsYellow) {
  // Rank -1 matches no row, so all five must be white; 0 and 4 are the two ends of the table.
  for (int32_t rank : {-1, 0, 4}) {
    // Nothing else wipes the display between passes here, and yellow left from the last rank would
    // spoil the next check.
    SDL_FillRect(game.screen, nullptr, 0);
    game.newEntryRank = rank;
    runMenu();
    for (int row = 0; row < 5; ++row) {
      const bool yellow = row == rank;
      EXPECT_EQ(rowShows(row, kYellow), yellow) << "row " << row << ", new entry " << rank;
      EXPECT_EQ(rowShows(row, kWhite), !yellow) << "row " << row << ", new entry " << rank;
    }
  }
}

TEST_F(MenuTexts, TheChosenItemHasARedCopyUpAndLeft) {
  // These tops lie one pixel above the items' own rows, to take in the red copy.
  const int playTop = 129;
  const int exitTop = 149;
  for (int32_t choice : {0, 1}) {
    SDL_FillRect(game.screen, nullptr, 0);
    game.menuChoice = choice;
    runMenu();
    const int chosenTop = choice == 0 ? playTop : exitTop;
    const int otherTop = choice == 0 ? exitTop : playTop;
    // Comparing the edges of the two colours keeps the check free of the letters' exact shapes.
    const Extent red = extentOf(59, chosenTop, 100, chosenTop + 14, kRed);
    const Extent white = extentOf(59, chosenTop, 100, chosenTop + 14, kWhite);
    // Stops here when a colour is missing, as its -1 edges would only give misleading numbers
    // below.
    ASSERT_TRUE(red.found && white.found) << "choice " << choice;
    // The white copy shows past the red one's right and bottom edges.
    EXPECT_EQ(white.right, red.right + 1) << "choice " << choice;
    EXPECT_EQ(white.bottom, red.bottom + 1) << "choice " << choice;
    EXPECT_FALSE(boxShows(0, otherTop, 319, otherTop + 14, kRed)) << "choice " << choice;
    EXPECT_TRUE(boxShows(59, otherTop, 100, otherTop + 14, kWhite)) << "choice " << choice;
  }
}

TEST_F(MenuTexts, TheFrameThatCarriesOutAChoiceIsStillDrawnInFull) {
  for (int32_t choice : {0, 1}) {
    SDL_FillRect(game.screen, nullptr, 0);
    // The pass for PLAY leaves the screen at Playing, so it is set back before the pass for EXIT.
    game.screenState = Menu;
    game.menuChoice = choice;
    pressButton(ButtonA);
    runMenu();
    const int chosenTop = choice == 0 ? 129 : 149;
    EXPECT_TRUE(boxShows(59, chosenTop, 90, chosenTop + 12, kRed)) << "choice " << choice;
    EXPECT_TRUE(rowShows(4, kWhite)) << "choice " << choice;
  }
}

}  // namespace
