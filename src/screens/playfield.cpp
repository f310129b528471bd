#include "screens/playfield.h"

#include <array>
#include <cstdio>

#include "screens/drawing.h"
#include "shell/game_state.h"

namespace {

// Label plus a number of up to seven characters, terminator included; a longer
// number is cut to what fits.
constexpr size_t kStatusTextSize = 15;
constexpr int kStatusY = 0;
constexpr int kLevelTextX = 5;
constexpr int kLivesTextX = 120;
constexpr int kScoreTextX = 220;

constexpr int kRockFrame = 0;  // a rock at rest or in flight; 0 to 5 are also its burst
constexpr int kLastExplosionFrame = 5;

using RockFrames = std::array<SDL_Surface*, kRockFrameCount>;

const RockFrames& levelRockFrames() {
  switch (game.rockKind) {
    case Medium:
      return game.sprites.mediumRockFrames;
    case Little:
      return game.sprites.littleRockFrames;
    case Big:
      break;
  }
  return game.sprites.bigRockFrames;
}

void drawHero() {
  if (game.heroFrame < 0 || game.heroFrame >= kHeroFrameCount) {
    return;
  }
  drawSprite(game.sprites.heroFrames[game.heroFrame], game.heroX, game.heroY);
}

// Big rocks on every level, whatever the level's own rock size.
void drawGroundRow() {
  for (int32_t x = 0; x < kScreenWidth; x += kBigRockWidth) {
    drawSprite(game.sprites.bigRockFrames[kRockFrame], x, kGroundRowY);
  }
}

void drawRocks(const std::vector<Rock>& rocks) {
  SDL_Surface* sprite = levelRockFrames()[kRockFrame];
  for (const Rock& rock : rocks) {
    drawSprite(sprite, rock.x, rock.y);
  }
}

// Each drawing moves a burst on by one step; once past its last step it is
// left alone, undrawn, until the rock rules retire it.
void drawExplosions() {
  const RockFrames& frames = levelRockFrames();
  for (Explosion& explosion : game.explosions) {
    if (explosion.frame < 0 || explosion.frame > kLastExplosionFrame) {
      continue;
    }
    drawSprite(frames[explosion.frame], explosion.x, explosion.y);
    ++explosion.frame;
  }
}

void drawStatusText(const char* format, int32_t value, int x) {
  char text[kStatusTextSize];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  drawTextIn(text, x, kStatusY, kWhite);
}

}  // namespace

void drawPlayfield() {
  drawSprite(game.sprites.backgroundSprite, 0, 0);
  drawSprite(game.sprites.exitSprite, game.exitX, game.exitY);
  drawHero();
  drawGroundRow();
  drawRocks(game.landedRocks);
  drawRocks(game.fallingRocks);
  drawExplosions();
  drawStatusText("LEVEL: %i", game.level, kLevelTextX);
  drawStatusText("LIVES: %i", game.lives, kLivesTextX);
  drawStatusText("SCORE: %i", game.score, kScoreTextX);
}
