// The play screen: which held buttons it reads into the rules, Start's pause
// on a fresh press, and the frame's rules before its drawing.

#include "screens/play.h"

#include <gtest/gtest.h>

#include "platform/buttons.h"
#include "shell/game_state.h"
#include "support/play_fixture.h"

namespace {

class PlayScreen : public PlayTest {};

TEST_F(PlayScreen, OnlyTheDirectionAndFaceButtonsMoveTheHero) {
  struct ButtonCase {
    int button;
    int32_t leftHeld;
    int32_t rightHeld;
    int32_t jumpHeld;
  };
  const ButtonCase cases[] = {
      {ButtonLeft, 1, 0, 0}, {ButtonRight, 0, 1, 0}, {ButtonA, 0, 0, 1},
      {ButtonB, 0, 0, 1},    {ButtonX, 0, 0, 1},     {ButtonY, 0, 0, 1},
      {ButtonUp, 0, 0, 0},   {ButtonDown, 0, 0, 0},  {ButtonSelect, 0, 0, 0},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    // The cases share one state, so each starts on the ground at the same place, with no jump left
    // over from the case before.
    placeHero(160, kGroundY);
    game.jumpFrames = 0;
    playFrame({c.button});
    EXPECT_EQ(game.leftHeld, c.leftHeld);
    EXPECT_EQ(game.rightHeld, c.rightHeld);
    EXPECT_EQ(game.jumpHeld, c.jumpHeld);
    EXPECT_EQ(game.heroX, 160 - 2 * c.leftHeld + 2 * c.rightHeld);
    // A jump begun in this frame leaves the counter at 8 and has already lifted the hero by 2
    // pixels.
    EXPECT_EQ(game.jumpFrames, c.jumpHeld ? 8 : 0) << "a jump rises in its first frame";
    EXPECT_EQ(game.heroY, c.jumpHeld ? kGroundY - 2 : kGroundY);
    EXPECT_EQ(game.screenState, Playing);
  }
}

TEST_F(PlayScreen, StartPausesOnlyAfterBeingSeenReleasedOnThePlayScreen) {
  // In mid-air the hero falls 2 pixels a frame, which gives a second movement, beside the rock's,
  // that must stop in the pause frame.
  placeHero(160, 100);
  game.volume = 50;
  game.explosions = {{64, kPlayDoorY, 0}};

  playFrame({ButtonStart});
  EXPECT_EQ(game.screenState, Playing) << "Start was never seen up";
  EXPECT_EQ(game.fallingRocks[0].y, -14);
  EXPECT_EQ(game.heroY, 102);

  playFrame({});
  EXPECT_EQ(game.playStartArmed, 1);

  // Left and Volume Down are held as well, to show that pausing comes before both: the hero stays
  // at x 160 and the volume at 50.
  playFrame({ButtonStart, ButtonLeft, ButtonVolumeDown});
  EXPECT_EQ(game.screenState, Paused);
  EXPECT_EQ(game.playStartArmed, 0);
  EXPECT_EQ(game.fallingRocks[0].y, -12) << "nothing moves in the pause frame";
  EXPECT_EQ(game.heroX, 160);
  EXPECT_EQ(game.heroY, 104);
  EXPECT_EQ(game.volume, 50);
  // The burst started at 0 and counts one step per drawn frame, so 3 means that the pause frame
  // was drawn too.
  EXPECT_EQ(game.explosions[0].frame, 3) << "but the field is drawn";

  // Resumed by the pause screen with Start still held.
  game.screenState = Playing;
  // Pausing cleared the flag, so Start held on from the pause screen lets play go on. It takes a
  // frame with Start up before it can pause again.
  playFrame({ButtonStart});
  EXPECT_EQ(game.screenState, Playing);
  EXPECT_EQ(game.fallingRocks[0].y, -10);

  playFrame({});
  playFrame({ButtonStart});
  EXPECT_EQ(game.screenState, Paused);
}

TEST_F(PlayScreen, TouchingTheDoorStartsTheNextLevelInTheSameFrame) {
  game.exitX = 96;
  game.level = 4;
  game.score = 12;
  game.lives = 2;
  // These rocks and the burst belong to the old level and must be gone after the door, while score
  // and lives carry over.
  game.landedRocks = {landedRock(0, kGroundY), landedRock(32, kGroundY)};
  game.explosions = {{0, kPlayDoorY, 2}};
  // The fall of 2 pixels comes before the door is tested, so the touch happens in this very frame.
  placeHero(96, kPlayDoorY - 2);  // drops level with the door
  // On a black display, the pixel at the hero's old place tells whether anything was still drawn
  // there.
  SDL_FillRect(game.screen, nullptr, 0);
  // Standing, facing left.
  game.sprites.heroFrames[9] = solidSprite(kHeroSize, kHeroSize, {255, 255, 255});

  playFrame({});

  EXPECT_TRUE(isColour(game.screen, 160, 176, 255, 255, 255)) << "the new level is drawn";
  EXPECT_TRUE(isColour(game.screen, 96, kPlayDoorY, 0, 0, 0));

  EXPECT_EQ(game.level, 5);
  EXPECT_EQ(game.heroX, 160);
  EXPECT_EQ(game.heroY, 176);
  EXPECT_TRUE(game.landedRocks.empty());
  EXPECT_TRUE(game.explosions.empty());
  ASSERT_EQ(game.fallingRocks.size(), 1u);
  EXPECT_EQ(game.fallingRocks[0].y, kNewRockY) << "the new level's rock has not moved yet";
  EXPECT_EQ(game.score, 12);
  EXPECT_EQ(game.lives, 2);
  EXPECT_EQ(game.screenState, Playing);
}

}  // namespace
