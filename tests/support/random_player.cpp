#include "support/random_player.h"

#include "platform/buttons.h"
#include "shell/game_state.h"

namespace {

constexpr int kMostGamesPerRun = 4;
constexpr int kLongestStretch = 40;  // frames
constexpr int kIntroPressOneIn = 20;
constexpr int kMenuPressOneIn = 15;
constexpr int kPauseOneIn = 1500;     // per play frame
constexpr int kAbandonOneIn = 4;      // of the pauses
constexpr int kPauseEndsOneIn = 30;   // per pause frame
constexpr int kClimberOneIn = 2;      // of the games: mostly heads for the door
constexpr int kWanderOneIn = 8;       // of a climber's stretches
constexpr int kVolumeOneIn = 25;      // of the stretches of play
constexpr int kStrayPressOneIn = 50;  // presses that the screen ignores
constexpr int kExitChoice = 1;

bool oneIn(RandomPlayer& player, int n) {
  return std::uniform_int_distribution<int>(1, n)(player.draws) == 1;
}

int anyButton(RandomPlayer& player) {
  return std::uniform_int_distribution<int>(0, ButtonCount - 1)(player.draws);
}

int faceButton(RandomPlayer& player) {
  return std::uniform_int_distribution<int>(ButtonA, ButtonY)(player.draws);
}

ButtonFrame introFrame(RandomPlayer& player) {
  ButtonFrame frame;
  if (oneIn(player, kIntroPressOneIn)) {
    frame.presses.push_back(anyButton(player));
  }
  return frame;
}

// Moves the highlight to PLAY while games are left, else to EXIT, and chooses.
ButtonFrame menuFrame(RandomPlayer& player) {
  ButtonFrame frame;
  if (!oneIn(player, kMenuPressOneIn)) {
    return frame;
  }
  const int wanted = player.gamesToPlay > 0 ? 0 : kExitChoice;
  if (game.menuChoice != wanted || oneIn(player, kMenuPressOneIn)) {
    frame.presses.push_back(oneIn(player, 2) ? ButtonUp : ButtonDown);
  } else {
    frame.presses.push_back(faceButton(player));
    if (wanted == 0) {
      --player.gamesToPlay;
      player.climber = oneIn(player, kClimberOneIn);
    }
  }
  return frame;
}

// The falling rock is over the hero and still above him.
bool underFallingRock() {
  for (const Rock& rock : game.fallingRocks) {
    if (rock.x < game.heroX + kHeroSize && game.heroX < rock.x + game.rockSize &&
        rock.y < game.heroY) {
      return true;
    }
  }
  return false;
}

// Walks towards the door's column, jumping whenever a pile stops the walk, and
// steps aside from the falling rock.
std::vector<int> climbTowardsDoor(RandomPlayer& player) {
  const bool blocked = game.heroX == player.lastHeroX;
  std::vector<int> held;
  if (underFallingRock()) {
    held.push_back(game.heroX < kScreenWidth / 2 ? ButtonRight : ButtonLeft);
  } else if (game.exitX < game.heroX) {
    held.push_back(ButtonLeft);
  } else if (game.exitX > game.heroX) {
    held.push_back(ButtonRight);
  }
  if (blocked || oneIn(player, kLongestStretch)) {
    held.push_back(ButtonA);
  }
  return held;
}

void chooseStretch(RandomPlayer& player) {
  static const std::vector<int> kMoves[] = {
      {},
      {ButtonLeft},
      {ButtonRight},
      {ButtonLeft, ButtonA},
      {ButtonRight, ButtonB},
      {ButtonX},
      {ButtonLeft, ButtonRight, ButtonY},
  };
  player.stretchLeft = std::uniform_int_distribution<int>(1, kLongestStretch)(player.draws);
  player.climbing = player.climber && !oneIn(player, kWanderOneIn);
  const auto move = std::uniform_int_distribution<size_t>(0, std::size(kMoves) - 1)(player.draws);
  player.holding.held = kMoves[move];
  if (oneIn(player, kVolumeOneIn)) {
    player.holding.held.push_back(oneIn(player, 2) ? ButtonVolumeUp : ButtonVolumeDown);
  }
}

ButtonFrame playFrame(RandomPlayer& player) {
  if (player.stretchLeft-- <= 0) {
    chooseStretch(player);
  }
  ButtonFrame frame;
  frame.held = player.climbing ? climbTowardsDoor(player) : player.holding.held;
  player.lastHeroX = game.heroX;
  if (oneIn(player, kPauseOneIn)) {
    frame.held.push_back(ButtonStart);
  }
  if (oneIn(player, kStrayPressOneIn)) {
    frame.presses.push_back(anyButton(player));
  }
  return frame;
}

// Start must be seen up before it resumes, so the player lets go now and then.
ButtonFrame pauseFrame(RandomPlayer& player) {
  ButtonFrame frame;
  if (oneIn(player, kPauseEndsOneIn)) {
    frame.held.push_back(oneIn(player, kAbandonOneIn) ? ButtonSelect : ButtonStart);
  }
  return frame;
}

}  // namespace

RandomPlayer::RandomPlayer(unsigned seed)
    : draws(seed), gamesToPlay(std::uniform_int_distribution<int>(1, kMostGamesPerRun)(draws)) {}

ButtonFrame nextFrame(RandomPlayer& player) {
  switch (game.screenState) {
    case Intro:
      return introFrame(player);
    case Menu:
      return menuFrame(player);
    case Playing:
      return playFrame(player);
    case Paused:
      return pauseFrame(player);
  }
  return ButtonFrame{};
}
