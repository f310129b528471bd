#include "play/hero.h"

#include <algorithm>
#include <cstdlib>

#include "media/sounds.h"
#include "play/collision.h"
#include "play/high_scores.h"
#include "play/level.h"
#include "play/rocks.h"
#include "shell/game_state.h"

namespace {

constexpr int32_t kLeftmostHeroX = 0;
constexpr int32_t kRightmostHeroX = kScreenWidth - kHeroSize;  // 304
constexpr int32_t kJumpRiseFrames = 9;                         // 18 pixels at fallSpeed 2
constexpr int32_t kRespawnColumns = kScreenWidth / kHeroSize;  // 20 columns of 16

constexpr int32_t kVolumeStep = 5;
constexpr int32_t kHighestVolumeToRaise = 110;  // so 115 is the top the button reaches
constexpr int32_t kLowestVolumeToLower = 10;    // so 5 is the bottom

// heroFrames: 0 stands facing right, 1-8 walk right, 9 stands facing left,
// 10-17 walk left. Each walk has a footstep on its first and fifth frame.
constexpr int32_t kStandRightFrame = 0;
constexpr int32_t kFirstWalkRightFrame = 1;
constexpr int32_t kLastWalkRightFrame = 8;
constexpr int32_t kStandLeftFrame = 9;
constexpr int32_t kFirstWalkLeftFrame = 10;
constexpr int32_t kLastWalkLeftFrame = 17;
constexpr int32_t kSecondFootstep = 4;  // frames after the first one

// The hero drops back in at the door's height, never in the door's column or
// the one on either side of it, nor inside the rock that struck him.
void respawnHero() {
  do {
    game.heroY = game.exitY;
    game.heroX = (std::rand() % kRespawnColumns) * kHeroSize;
    // On purpose not only near the door: from inside the rock a step pushes him off the screen.
  } while (heroNearExit() || heroOverlapsFallingRock());
}

// The rock keeps falling; the frame goes on, also after the last life.
void strikeHero() {
  respawnHero();
  --game.lives;
  if (game.lives == 0) {
    insertHighScore();
    game.screenState = Menu;
  }
  playSound(game.sounds.shoutSound);
}

void setVolume(int32_t volume) {
  game.volume = volume;
  applyVolume(volume);
}

// Once lowered from the starting 120 the volume never returns to it: 115 is the
// highest the button reaches. Deliberate.
void adjustVolume(bool volumeUpHeld, bool volumeDownHeld) {
  if (volumeUpHeld && game.volume <= kHighestVolumeToRaise) {
    setVolume(game.volume + kVolumeStep);
  }
  if (volumeDownHeld && game.volume >= kLowestVolumeToLower) {
    setVolume(game.volume - kVolumeStep);
  }
}

// Moves a walk cycle of firstFrame..lastFrame on, starting it afresh from its
// last frame or any other pose, and sounds the footsteps.
void advanceWalkFrame(int32_t firstFrame, int32_t lastFrame) {
  if (game.heroFrame >= firstFrame && game.heroFrame < lastFrame) {
    ++game.heroFrame;
  } else {
    game.heroFrame = firstFrame;
  }
  if (game.heroFrame == firstFrame) {
    playSound(game.sounds.ticSound);
  } else if (game.heroFrame == firstFrame + kSecondFootstep) {
    playSound(game.sounds.tacSound);
  }
}

// A step into a rock is taken back, leaving the hero flush against it; the
// legs keep moving all the same.
void walkLeft() {
  game.heroX -= game.walkSpeed;
  if (const int32_t landed = heroOverlapsLandedRock()) {
    game.heroX = game.landedRocks[landed - 1].x + game.rockSize;
  } else if (const int32_t falling = heroOverlapsFallingRock()) {
    game.heroX = game.fallingRocks[falling - 1].x + game.rockSize;
  }
  advanceWalkFrame(kFirstWalkLeftFrame, kLastWalkLeftFrame);
  game.facingRight = 0;
}

void walkRight() {
  game.heroX += game.walkSpeed;
  if (const int32_t landed = heroOverlapsLandedRock()) {
    game.heroX = game.landedRocks[landed - 1].x - kHeroSize;
  } else if (const int32_t falling = heroOverlapsFallingRock()) {
    game.heroX = game.fallingRocks[falling - 1].x - kHeroSize;
  }
  advanceWalkFrame(kFirstWalkRightFrame, kLastWalkRightFrame);
  game.facingRight = 1;
}

void walk() {
  if (game.leftHeld && game.heroX > kLeftmostHeroX) {
    walkLeft();
  }
  if (game.rightHeld && game.heroX < kRightmostHeroX) {
    walkRight();
  }
  // On purpose, whatever a push-back says: off the screen no rock or door can reach him.
  game.heroX = std::clamp(game.heroX, kLeftmostHeroX, kRightmostHeroX);
  if (!game.leftHeld && !game.rightHeld) {
    game.heroFrame = game.facingRight ? kStandRightFrame : kStandLeftFrame;
  }
}

// A hero riding the falling rock cannot jump: the rock has already moved on by
// fallSpeed when this is asked, so it only counts the rare exact touch. Deliberate;
// once the rock has landed the hero may jump from the next frame.
bool heroSupported() {
  return game.heroY == kGroundY || heroStandsOnLandedRock() || heroStandsOnFallingRock();
}

void startJump() {
  if (game.jumpHeld && game.jumpFrames == 0 && heroSupported()) {
    game.jumpFrames = kJumpRiseFrames;
    playSound(game.sounds.jumpSound);
  }
}

// Rising passes through anything; falling stops on the ground or is lifted
// onto the top of whichever rock the hero has sunk into.
void moveVertically() {
  if (game.jumpFrames > 0) {
    --game.jumpFrames;
    game.heroY -= game.fallSpeed;
    return;
  }
  game.heroY += game.fallSpeed;
  if (game.heroY > kGroundY) {
    game.heroY = kGroundY;
  } else if (const int32_t landed = heroOverlapsLandedRock()) {
    game.heroY = game.landedRocks[landed - 1].y - kHeroSize;
  } else if (const int32_t falling = heroOverlapsFallingRock()) {
    game.heroY = game.fallingRocks[falling - 1].y - kHeroSize;
  }
}

}  // namespace

void advancePlay(bool volumeUpHeld, bool volumeDownHeld) {
  updateRocks();
  if (heroOverlapsFallingRock()) {
    strikeHero();
  }
  adjustVolume(volumeUpHeld, volumeDownHeld);
  walk();
  startJump();
  moveVertically();
  if (heroAtExit()) {
    startLevel();
  }
}
