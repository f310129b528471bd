#pragma once
// The one record that holds all data of the running game. Every module reads
// and writes it directly, and keeps no copy of it. Beside it live only the
// state of the machinery around the game (the button script, a recording) and
// the title menu's backdrop (MenuState, screens/menu.h), which only the menu
// draws; the replay digest covers that backdrop too.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

#include "media/sounds.h"
#include "media/sprites.h"

enum ScreenState : int32_t { Intro = 0, Menu = 1, Playing = 2, Paused = 3 };

enum RockKind : int32_t { Big = 0, Medium = 1, Little = 2 };

struct Rock {
  int32_t x;
  int32_t y;
  int32_t falling;  // 1 while in flight, 0 once at rest
  int32_t tag;      // 3 in every rock made; carried along, never read
};

struct Explosion {
  int32_t x;
  int32_t y;
  int32_t frame;  // animation step, advanced each time it is drawn
};

struct GameState {
  // Display, devices and media.
  SDL_Surface* screen = nullptr;
  SDL_Joystick* joystick = nullptr;
  TTF_Font* font = nullptr;
  SpriteSet sprites;
  SoundSet sounds;
  int32_t volume = 120;  // of every mixer channel, 0 to 128

  // Command line. The rules never read these; the desktop makes its window
  // full screen on fullscreenFlags and keeps the flag up to date when the
  // player switches; scanlines is recorded and changes nothing.
  uint32_t fullscreenFlags = 0;
  int32_t scanlines = 0;

  // Screen control.
  ScreenState screenState = Intro;
  int32_t quitRequested = 0;
  int32_t menuChoice = 0;  // 0 PLAY, 1 EXIT
  int32_t playStartArmed = 0;
  int32_t pauseStartArmed = 0;

  // Tuning, in pixels per frame.
  int32_t walkSpeed = 2;
  int32_t fallSpeed = 2;

  // Level and progress.
  int32_t level = 1;
  int32_t lives = 3;
  int32_t score = 0;
  RockKind rockKind = Big;
  int32_t rockSize = 32;
  int32_t exitX = 0;
  int32_t exitY = 0;

  // Hero.
  int32_t heroX = 0;
  int32_t heroY = 0;
  int32_t jumpFrames = 0;
  int32_t heroFrame = 0;
  int32_t facingRight = 0;
  int32_t leftHeld = 0;
  int32_t rightHeld = 0;
  int32_t jumpHeld = 0;

  // Lists and high scores.
  std::vector<Rock> fallingRocks;
  std::vector<Rock> landedRocks;
  std::vector<Explosion> explosions;
  std::vector<int32_t> highScores;
  int32_t newEntryRank = -1;
};

extern GameState game;

// Screen geometry shared by the rules and the drawing.
constexpr int32_t kScreenWidth = 320;
constexpr int32_t kScreenHeight = 240;
constexpr int32_t kHeroSize = 16;
constexpr int32_t kRockHeight = 16;
constexpr int32_t kGroundY = 208;     // top y of a hero or rock standing on the ground
constexpr int32_t kGroundRowY = 224;  // where the ground tiles are drawn
constexpr int32_t kDoorSize = 16;

// Rock widths by kind; every rock is kRockHeight high.
constexpr int32_t kBigRockWidth = 32;
constexpr int32_t kMediumRockWidth = 16;
constexpr int32_t kLittleRockWidth = 8;
