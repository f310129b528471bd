// The hero's rules as one play frame drives them: walking, jumping, falling,
// strikes, the volume.

#include "play/hero.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/buttons.h"
#include "play/high_scores.h"
#include "shell/game_state.h"
#include "support/play_fixture.h"

namespace {

// The literal heights below rest on a ground height of 208 and a rock height of 16: a full jump of
// 18 pixels ends at 190, and a hero on one landed rock is at 192.
class Hero : public PlayTest {};

// The tests use these counts as running totals: a footstep begun in an earlier frame still counts
// later, so tables halt all channels between cases.
int ticsPlaying() { return channelsPlaying(game.sounds.ticSound); }
int tacsPlaying() { return channelsPlaying(game.sounds.tacSound); }

TEST_F(Hero, WalksWithFootstepsThenStandsFacingTheWayItWent) {
  placeHero(160, kGroundY);
  // The explosion serves as a counter: its frame goes up by one with each drawing of the field, so
  // a second drawing in one frame would show as 2 after the first step.
  game.explosions = {{64, kPlayDoorY, 0}};

  for (int32_t step = 1; step <= 5; ++step) {
    SCOPED_TRACE(step);
    playFrame({ButtonRight});
    EXPECT_EQ(game.heroX, 160 + 2 * step);
    EXPECT_EQ(game.heroY, kGroundY);
    EXPECT_EQ(game.heroFrame, step);
    EXPECT_EQ(game.facingRight, 1);
    EXPECT_EQ(game.explosions[0].frame, step) << "the field is drawn once a frame";
  }
  // The tic belongs to the first step of a walk and the tac to the fifth, so five steps give one
  // of each.
  EXPECT_EQ(ticsPlaying(), 1);
  EXPECT_EQ(tacsPlaying(), 1);

  playFrame({});
  EXPECT_EQ(game.heroX, 170);
  // Frame 0 stands facing right and 1 to 8 walk right; 9 stands facing left and 10 to 17 walk
  // left.
  EXPECT_EQ(game.heroFrame, 0);

  playFrame({ButtonLeft});
  EXPECT_EQ(game.heroX, 168);
  EXPECT_EQ(game.heroFrame, 10);
  EXPECT_EQ(game.facingRight, 0);
  EXPECT_EQ(ticsPlaying(), 2);

  playFrame({});
  EXPECT_EQ(game.heroFrame, 9);
}

TEST_F(Hero, TheWallsStopTheWalkWithoutAStepOrAFootstep) {
  struct WallCase {
    int32_t heroX;
    int button;
  };
  for (const WallCase& c : {WallCase{0, ButtonLeft}, WallCase{304, ButtonRight}}) {
    SCOPED_TRACE(c.heroX);
    placeHero(c.heroX, kGroundY);
    // A frame in mid-walk and a facing opposite to the held button are set first, so that a step,
    // a standing pose or a turn would each change something.
    game.heroFrame = 3;
    game.facingRight = c.button == ButtonLeft ? 1 : 0;  // the way it does not walk

    playFrame({c.button});

    EXPECT_EQ(game.heroX, c.heroX);
    EXPECT_EQ(game.heroFrame, 3) << "no step and no standing pose either";
    EXPECT_EQ(game.facingRight, c.button == ButtonLeft ? 1 : 0);
    EXPECT_EQ(ticsPlaying() + tacsPlaying(), 0);
  }
}

// The hero starts flush with a rock 32 wide: at 160 against the right side of one at 128, or at
// 176 with its own right side on 192. Nine frames pass the end of the eight-frame walk, so the
// first frame and its tic come round again.
TEST_F(Hero, WalkingIntoARockKeepsTheHeroFlushWhileItsLegsAndFeetGoOn) {
  struct RockCase {
    const char* what;
    int button;
    Rock rock;
    int32_t heroX;
    int frames;
  };
  const RockCase cases[] = {
      {"landed rock to the left", ButtonLeft, landedRock(128, kGroundY), 160, 9},
      {"landed rock to the right", ButtonRight, landedRock(192, kGroundY), 176, 9},
      // Still falling, level with the hero, for six frames before it lands.
      {"falling rock to the left", ButtonLeft, fallingRock(128, 194), 160, 6},
      {"falling rock to the right", ButtonRight, fallingRock(192, 194), 176, 6},
  };
  for (const RockCase& c : cases) {
    SCOPED_TRACE(c.what);
    Mix_HaltChannel(-1);
    placeHero(c.heroX, kGroundY);
    game.heroFrame = 0;
    // A falling rock moves 2 a frame, so from 194 it is at 206 after six frames and has not yet
    // landed. In the landed cases the falling rock is kept away at kFarRockX.
    if (c.rock.falling) {
      game.fallingRocks = {c.rock};
      game.landedRocks.clear();
    } else {
      game.fallingRocks = {fallingRock(kFarRockX, kNewRockY)};
      game.landedRocks = {c.rock};
    }
    const int32_t firstFrame = c.button == ButtonLeft ? 10 : 1;
    int tics = 0;
    int tacs = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
      playFrame({c.button});
      const int32_t expectedFrame = firstFrame + frame % 8;
      tics += expectedFrame == firstFrame;
      tacs += expectedFrame == firstFrame + 4;
      ASSERT_EQ(game.heroX, c.heroX) << "frame " << frame;
      ASSERT_EQ(game.heroFrame, expectedFrame) << "frame " << frame;
      ASSERT_EQ(ticsPlaying(), tics) << "frame " << frame;
      ASSERT_EQ(tacsPlaying(), tacs) << "frame " << frame;
    }
    EXPECT_EQ(game.lives, 3);
  }
}

// The left step is taken first and the right step second. Each is a turn that starts its walk
// anew, frame 10 and then frame 1, so every frame sounds two tics and the hero ends where it
// began.
TEST_F(Hero, LeftAndRightTogetherStepBothWaysAndEndFacingRight) {
  placeHero(160, kGroundY);
  for (int frame = 1; frame <= 2; ++frame) {
    playFrame({ButtonLeft, ButtonRight});
    EXPECT_EQ(game.heroX, 160);
    EXPECT_EQ(game.heroFrame, 1);
    EXPECT_EQ(game.facingRight, 1);
    EXPECT_EQ(ticsPlaying(), 2 * frame);
  }
}

// A jump rises 2 pixels in each of nine frames and falls back in nine more. The frame that brings
// the hero down starts no new jump; the one after it does, so a hop takes 18 frames.
TEST_F(Hero, HoldingJumpHopsAgainAsSoonAsTheHeroIsBackOnTheGround) {
  placeHero(160, kGroundY);
  for (int32_t frame = 1; frame <= 9; ++frame) {
    playFrame({ButtonB});
    ASSERT_EQ(game.jumpFrames, 9 - frame);
    ASSERT_EQ(game.heroY, kGroundY - 2 * frame);
  }
  for (int32_t frame = 1; frame <= 9; ++frame) {
    playFrame({ButtonB});
    ASSERT_EQ(game.jumpFrames, 0) << "no jump from the air";
    ASSERT_EQ(game.heroY, kGroundY - 18 + 2 * frame);
  }
  EXPECT_EQ(channelsPlaying(game.sounds.jumpSound), 1);

  playFrame({ButtonB});
  EXPECT_EQ(game.jumpFrames, 8);
  EXPECT_EQ(game.heroY, kGroundY - 2);
  EXPECT_EQ(channelsPlaying(game.sounds.jumpSound), 2);
}

TEST_F(Hero, AJumpWhileWalkingClimbsAPileOneRockHigh) {
  game.landedRocks = {landedRock(128, kGroundY)};
  placeHero(160, kGroundY);

  // Held back while its feet are below the rock's top; the rise's last frame
  // lifts them level with it.
  for (int32_t frame = 1; frame <= 8; ++frame) {
    playFrame({ButtonLeft, ButtonA});
    ASSERT_EQ(game.heroX, 160) << "frame " << frame;
    ASSERT_EQ(game.heroY, kGroundY - 2 * frame) << "frame " << frame;
  }
  playFrame({ButtonLeft, ButtonA});
  // The step is tried before the rise. In the eighth frame it still finds the hero at 194, with
  // its feet below the rock's top at 208; in the ninth it finds 192, feet level with the top, and
  // goes through.
  EXPECT_EQ(game.heroX, 158);
  EXPECT_EQ(game.heroY, 190);

  playFrame({ButtonLeft});
  EXPECT_EQ(game.heroX, 156);
  EXPECT_EQ(game.heroY, kGroundY - kRockHeight) << "standing on the rock";
}

// The upper rock's top is at 192, so the hero would have to reach 176, and a jump ends at 190.
// Sixty frames hold three whole hops and part of a fourth.
TEST_F(Hero, APileTwoRocksHighCannotBeClimbedFromTheGround) {
  game.landedRocks = {landedRock(128, kGroundY), landedRock(128, kGroundY - kRockHeight)};
  placeHero(160, kGroundY);
  for (int frame = 0; frame < 60; ++frame) {
    playFrame({ButtonLeft, ButtonA});
    ASSERT_EQ(game.heroX, 160) << "frame " << frame;
  }
}

TEST_F(Hero, RidesTheFallingRockDownAndMayJumpOnlyOnceItHasLanded) {
  placeHero(160, 100);
  game.fallingRocks = {fallingRock(160, 115)};

  playFrame({ButtonY});
  // The rock goes from 115 to 117 in this frame and the hero is set 16 above it. Contact from on
  // top costs no life, as the lives checked below show.
  EXPECT_EQ(game.heroY, 101) << "pushed up onto the rock it fell into";

  int frames = 1;
  while (game.landedRocks.empty()) {
    ASSERT_LT(++frames, 100) << "the rock never landed";
    playFrame({ButtonY});
    // In the landing frame the rock has left the falling list, so its first entry can't be used to
    // place the hero.
    if (game.landedRocks.empty()) {
      ASSERT_EQ(game.heroY, game.fallingRocks[0].y - kRockHeight) << "frame " << frames;
    }
    ASSERT_EQ(game.jumpFrames, 0) << "no jump off a falling rock, frame " << frames;
  }
  EXPECT_EQ(game.heroY, kGroundY - kRockHeight);
  EXPECT_EQ(game.lives, 3);
  EXPECT_EQ(channelsPlaying(game.sounds.jumpSound), 0);

  playFrame({ButtonY});
  EXPECT_EQ(game.jumpFrames, 8);
  EXPECT_EQ(channelsPlaying(game.sounds.jumpSound), 1);
}

TEST_F(Hero, AStrikeWithLivesLeftDropsTheHeroInAtTheDoorsHeightAwayFromIt) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    Mix_HaltChannel(-1);
    // The door sits in the column the first draw picks, so that draw is refused.
    std::srand(seed);
    // This repeats the game's own draw, one of 20 columns 16 pixels apart, from 0 to 304. Seeding
    // again afterwards makes the game draw the same column first, where the door now stands, so it
    // must draw once more.
    game.exitX = (std::rand() % 20) * 16;
    std::srand(seed);
    game.lives = 3;
    game.screenState = Playing;
    placeHero(160, kGroundY);
    game.fallingRocks = {fallingRock(160, 194)};

    playFrame({});

    EXPECT_EQ(game.lives, 2);
    EXPECT_EQ(game.screenState, Playing);
    EXPECT_EQ(channelsPlaying(game.sounds.shoutSound), 1);
    EXPECT_EQ(game.heroX % 16, 0);
    EXPECT_GE(std::abs(game.heroX - game.exitX), 32);
    // The respawn happens early enough in the frame for the fall of 2 pixels to follow it.
    EXPECT_EQ(game.heroY, kPlayDoorY + 2) << "respawned at the door's height, then fell";
    ASSERT_EQ(game.fallingRocks.size(), 1u);
    EXPECT_EQ(game.fallingRocks[0].y, 196) << "the rock falls on";
  }
}

// A seed whose first respawn draw picks the column at x.
unsigned seedDrawingColumn(int32_t x) {
  unsigned seed = 1;
  // The search has no upper bound: x must be a multiple of 16 from 0 to 304, or no seed ever
  // matches. The matching draw has been used up on return, so the caller has to seed again with
  // the result.
  for (;; ++seed) {
    std::srand(seed);
    if ((std::rand() % 20) * 16 == x) {
      return seed;
    }
  }
}

TEST_F(Hero, AStrikeAtTheDoorsHeightNeverRespawnsTheHeroInsideTheRock) {
  struct EdgeCase {
    const char* what;
    int32_t pileX;  // the pile at the screen's edge, ten big rocks high
    int button;     // held towards the rest of the screen
    int32_t jumpFrames;
  };
  const EdgeCase cases[] = {
      {"right edge, walking left", 288, ButtonLeft, 0},
      {"left edge, walking right", 0, ButtonRight, 0},
      {"right edge, struck while rising", 288, ButtonLeft, 5},
      {"left edge, struck while rising", 0, ButtonRight, 5},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The door is 144 pixels from either pile, far beyond the 32 that would refuse a column. Only
    // the striking rock can therefore rule out the first draw.
    game.exitX = 144;
    game.lives = 3;
    game.landedRocks.clear();
    for (int32_t y = kGroundY; y > kPlayDoorY; y -= kRockHeight) {
      game.landedRocks.push_back(landedRock(c.pileX, y));
    }
    // On top of the pile, level with the door; the rock strikes in this frame.
    placeHero(c.pileX + 8, kPlayDoorY);
    game.jumpFrames = c.jumpFrames;
    // The rock starts with its underside touching the hero's head, and its fall of 2 pixels in
    // this frame makes them overlap.
    game.fallingRocks = {fallingRock(c.pileX, kPlayDoorY - kRockHeight)};
    // The first draw is the rock's own column, so a respawn that accepted it would put the hero
    // back inside the rock.
    std::srand(seedDrawingColumn(c.pileX));

    playFrame({c.button});
    ASSERT_EQ(game.lives, 2);
    // Respawned in a column of its own, then one step taken.
    const int32_t respawnX = game.heroX + (c.button == ButtonLeft ? 2 : -2);
    EXPECT_EQ(respawnX % 16, 0);
    EXPECT_TRUE(respawnX + kHeroSize <= c.pileX || respawnX >= c.pileX + kBigRockWidth)
        << "respawned at " << respawnX << ", inside the rock";

    // A respawn in the rock's way would cost a second life within these frames, so the lives must
    // stay at 2 while the hero walks on.
    for (int frame = 1; frame <= 20; ++frame) {
      ASSERT_GE(game.heroX, 0) << "frame " << frame;
      ASSERT_LE(game.heroX, 304) << "frame " << frame;
      ASSERT_EQ(game.lives, 2) << "struck again, frame " << frame;
      playFrame({c.button});
    }
  }
}

TEST_F(Hero, APushBackNeverLeavesTheHeroOffTheScreen) {
  // Already inside a rock at the edge, as no rule places him: the walk still
  // keeps him on the screen.
  struct PushCase {
    int32_t rockX;
    int button;
    int32_t heroX;
  };
  for (const PushCase& c : {PushCase{288, ButtonLeft, 288}, PushCase{0, ButtonRight, 16}}) {
    SCOPED_TRACE(c.rockX);
    placeHero(c.heroX, 100);
    game.jumpFrames = 5;  // rising: no push-up out of the rock
    game.landedRocks = {landedRock(c.rockX, 100)};
    playFrame({c.button});
    // Flush with the rock would be 288 + 32 = 320 on the right and 0 - 16 = -16 on the left, both
    // off the screen, so the position is held to 304 and 0.
    EXPECT_EQ(game.heroX, c.rockX == 0 ? 0 : 304);
  }
}

TEST_F(Hero, TheLastLifeEntersTheScoreAndLeavesForTheMenuAfterTheFrame) {
  appendDefaultHighScores();
  game.lives = 1;
  // One point short of an entry in the table, so the order of landing and strike shows: entered
  // before the landing, 599 would rank below the 600 already there.
  game.score = 599;
  placeHero(160, kGroundY);
  // The first rock lands in this frame and scores; the second strikes the hero.
  game.fallingRocks = {fallingRock(0, 206), fallingRock(160, 194)};
  game.explosions = {{64, kPlayDoorY, 2}};

  playFrame({ButtonRight});

  EXPECT_EQ(game.lives, 0);
  EXPECT_EQ(game.score, 600);
  EXPECT_EQ(game.highScores, (std::vector<int32_t>{1000, 800, 600, 600, 400}));
  // Ranks count from 0, and the new 600 goes in ahead of the equal one; the lowest score drops off
  // the end.
  EXPECT_EQ(game.newEntryRank, 2) << "entered with the score after the landing";
  EXPECT_EQ(game.screenState, Menu);
  EXPECT_EQ(channelsPlaying(game.sounds.shoutSound), 1);
  // The rest of the frame still ran.
  EXPECT_EQ(game.rightHeld, 1);
  EXPECT_EQ(game.heroY, kPlayDoorY + 2);
  EXPECT_EQ(game.explosions[0].frame, 3);
}

TEST_F(Hero, VolumeButtonsStepByFiveWithinTheirLimits) {
  // Mix_Volume with -1 as its volume only reads, so a channel still at 77 proves that the frame
  // never set the mixer. No expected volume is 77, as they are all multiples of five.
  constexpr int kSentinel = 77;
  struct VolumeCase {
    int32_t from;
    std::vector<int> held;
    int32_t to;
    bool mixerSet;
  };
  // Stepping up stops at 115, though a volume already at 120 is left alone, and stepping down
  // stops at 5. With both buttons held the steps cancel out at 50, yet the mixer is still set.
  const VolumeCase cases[] = {
      {120, {ButtonVolumeUp}, 120, false},
      {115, {ButtonVolumeUp}, 115, false},
      {110, {ButtonVolumeUp}, 115, true},
      {120, {ButtonVolumeDown}, 115, true},
      {50, {ButtonVolumeUp, ButtonVolumeDown}, 50, true},
      {10, {ButtonVolumeDown}, 5, true},
      {5, {ButtonVolumeDown}, 5, false},
  };
  placeHero(160, kGroundY);
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.from);
    game.volume = c.from;
    Mix_Volume(-1, kSentinel);
    playFrame(c.held);
    EXPECT_EQ(game.volume, c.to);
    EXPECT_EQ(Mix_Volume(0, -1), c.mixerSet ? c.to : kSentinel);
  }
}

}  // namespace
