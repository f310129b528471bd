// The state digest is what tells a replay that ran its course elsewhere from
// one that did not: every field of the game's records either moves it, or is
// left out on purpose (devices, media, the window's mode). The tables below
// name every field, and a field added to a record without its row fails here.

#include "replay/state_digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "screens/menu.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

// Converts to anything, so that a record's fields can be counted by how many
// of these its brace initialiser takes.
struct AnyField {
  template <typename T>
  operator T() const;  // only named in unevaluated contexts
};

template <typename Record, size_t... kIndex>
constexpr auto takesInitialisers(std::index_sequence<kIndex...>, int)
    -> decltype(Record{(void(kIndex), AnyField{})...}, true) {
  return true;
}
template <typename Record, size_t... kIndex>
constexpr bool takesInitialisers(std::index_sequence<kIndex...>, ...) {
  return false;
}

// The number of fields of a plain record, whatever their types: the most
// initialisers its braces take, sought from above so that the record is only
// ever initialised whole.
template <typename Record, size_t kAtMost = 64>
constexpr size_t fieldCount() {
  if constexpr (kAtMost == 0 || takesInitialisers<Record>(std::make_index_sequence<kAtMost>{}, 0)) {
    return kAtMost;
  } else {
    return fieldCount<Record, kAtMost - 1>();
  }
}

// Some value other than the one a field holds. Devices and media are only
// ever compared, never followed, here.
void changeValue(int32_t& value) { ++value; }
void changeValue(uint32_t& value) { value ^= 1u; }
void changeValue(bool& value) { value = !value; }
void changeValue(ScreenState& value) { value = static_cast<ScreenState>(value + 1); }
void changeValue(RockKind& value) { value = static_cast<RockKind>(value + 1); }
template <typename T>
void changeValue(T*& value) {
  value = reinterpret_cast<T*>(uintptr_t{0x1000});
}
void changeValue(SpriteSet& sprites) { changeValue(sprites.backgroundSprite); }
void changeValue(SoundSet& sounds) { changeValue(sounds.hitSound); }
void changeValue(std::vector<Rock>& rocks) { rocks.push_back(Rock{0, 0, 0, 0}); }
void changeValue(std::vector<Explosion>& explosions) { explosions.push_back(Explosion{0, 0, 0}); }
void changeValue(std::vector<int32_t>& scores) { scores.push_back(0); }

enum class Digested { Yes, No };

struct FieldCase {
  const char* name;
  void (*change)();
  Digested digested;
};

template <auto kMember>
void changeGameField() {
  changeValue(game.*kMember);
}

template <auto kMember>
void changeMenuField() {
  changeValue(menu.*kMember);
}

template <auto kMember>
constexpr FieldCase gameField(const char* name, Digested digested = Digested::Yes) {
  return {name, &changeGameField<kMember>, digested};
}

template <auto kMember>
constexpr FieldCase menuField(const char* name) {
  return {name, &changeMenuField<kMember>, Digested::Yes};
}

// Every field of GameState, in the record's order.
const FieldCase kGameFields[] = {
    gameField<&GameState::screen>("screen", Digested::No),
    gameField<&GameState::joystick>("joystick", Digested::No),
    gameField<&GameState::font>("font", Digested::No),
    gameField<&GameState::sprites>("sprites", Digested::No),
    gameField<&GameState::sounds>("sounds", Digested::No),
    gameField<&GameState::volume>("volume"),
    // Full screen or not, and the word that changes nothing: a replay watched
    // another way is the same course.
    gameField<&GameState::fullscreenFlags>("fullscreenFlags", Digested::No),
    gameField<&GameState::scanlines>("scanlines", Digested::No),
    gameField<&GameState::screenState>("screenState"),
    gameField<&GameState::quitRequested>("quitRequested"),
    gameField<&GameState::menuChoice>("menuChoice"),
    gameField<&GameState::playStartArmed>("playStartArmed"),
    gameField<&GameState::pauseStartArmed>("pauseStartArmed"),
    gameField<&GameState::walkSpeed>("walkSpeed"),
    gameField<&GameState::fallSpeed>("fallSpeed"),
    gameField<&GameState::level>("level"),
    gameField<&GameState::lives>("lives"),
    gameField<&GameState::score>("score"),
    gameField<&GameState::rockKind>("rockKind"),
    gameField<&GameState::rockSize>("rockSize"),
    gameField<&GameState::exitX>("exitX"),
    gameField<&GameState::exitY>("exitY"),
    gameField<&GameState::heroX>("heroX"),
    gameField<&GameState::heroY>("heroY"),
    gameField<&GameState::jumpFrames>("jumpFrames"),
    gameField<&GameState::heroFrame>("heroFrame"),
    gameField<&GameState::facingRight>("facingRight"),
    gameField<&GameState::leftHeld>("leftHeld"),
    gameField<&GameState::rightHeld>("rightHeld"),
    gameField<&GameState::jumpHeld>("jumpHeld"),
    gameField<&GameState::fallingRocks>("fallingRocks"),
    gameField<&GameState::landedRocks>("landedRocks"),
    gameField<&GameState::explosions>("explosions"),
    gameField<&GameState::highScores>("highScores"),
    gameField<&GameState::newEntryRank>("newEntryRank"),
};

// The title menu's backdrop lives beside the record, and decides its draws.
const FieldCase kMenuFields[] = {
    menuField<&MenuState::created>("created"),
    menuField<&MenuState::menuBigRockX>("menuBigRockX"),
    menuField<&MenuState::menuBigRockY>("menuBigRockY"),
    menuField<&MenuState::menuRocks>("menuRocks"),
};

constexpr int32_t Rock::*kRockFields[] = {&Rock::x, &Rock::y, &Rock::falling, &Rock::tag};
constexpr int32_t Explosion::*kExplosionFields[] = {&Explosion::x, &Explosion::y,
                                                    &Explosion::frame};

// A state in the middle of a game, every list holding something, so that a
// change shows against values that are not all zero.
void setUpAGameUnderWay() {
  resetGameState();
  game.screenState = Playing;
  game.level = 3;
  game.score = 17;
  game.heroX = 96;
  game.heroY = 176;
  game.exitX = 64;
  game.exitY = 48;
  game.rockKind = Medium;
  game.rockSize = 16;
  game.fallingRocks = {Rock{32, 40, 1, 3}};
  game.landedRocks = {Rock{0, 208, 0, 3}, Rock{16, 208, 0, 3}};
  game.explosions = {Explosion{48, 48, 2}};
  game.highScores = {1000, 800, 600, 400, 200};
  game.newEntryRank = 2;
  menu.created = true;
  menu.menuBigRockX = 160;
  menu.menuBigRockY = 20;
  menu.menuRocks = {Rock{16, 30, 1, 3}};
}

class StateDigest : public testing::Test {
 protected:
  void SetUp() override {
    setUpAGameUnderWay();
    before_ = gameStateDigest();
  }
  void TearDown() override { resetGameState(); }

  // Whether the change, made to the game under way, moves the digest.
  bool moves(void (*change)()) {
    setUpAGameUnderWay();
    change();
    const bool moved = gameStateDigest() != before_;
    setUpAGameUnderWay();
    return moved;
  }

  uint64_t before_ = 0;
};

TEST_F(StateDigest, EveryTableNamesEveryFieldOfItsRecord) {
  EXPECT_EQ(std::size(kGameFields), fieldCount<GameState>())
      << "a field of GameState has no row in kGameFields";
  EXPECT_EQ(std::size(kMenuFields), fieldCount<MenuState>())
      << "a field of MenuState has no row in kMenuFields";
  EXPECT_EQ(std::size(kRockFields), fieldCount<Rock>());
  EXPECT_EQ(std::size(kExplosionFields), fieldCount<Explosion>());
}

TEST_F(StateDigest, EachFieldOfTheGameMovesItButDevicesMediaAndTheWindowsMode) {
  for (const FieldCase& field : kGameFields) {
    EXPECT_EQ(moves(field.change), field.digested == Digested::Yes) << "GameState::" << field.name;
  }
  for (const FieldCase& field : kMenuFields) {
    EXPECT_TRUE(moves(field.change)) << "MenuState::" << field.name;
  }
}

TEST_F(StateDigest, EachFieldOfEveryRockExplosionAndScoreInTheListsMovesIt) {
  struct RockList {
    const char* name;
    std::vector<Rock>& (*list)();
  };
  const RockList rockLists[] = {
      {"fallingRocks", []() -> std::vector<Rock>& { return game.fallingRocks; }},
      {"landedRocks", []() -> std::vector<Rock>& { return game.landedRocks; }},
      {"menuRocks", []() -> std::vector<Rock>& { return menu.menuRocks; }},
  };
  for (const RockList& rocks : rockLists) {
    for (size_t field = 0; field < std::size(kRockFields); ++field) {
      ++(rocks.list().back().*kRockFields[field]);
      EXPECT_NE(gameStateDigest(), before_) << rocks.name << ", rock field " << field;
      setUpAGameUnderWay();
    }
  }
  for (size_t field = 0; field < std::size(kExplosionFields); ++field) {
    ++(game.explosions.back().*kExplosionFields[field]);
    EXPECT_NE(gameStateDigest(), before_) << "explosion field " << field;
    setUpAGameUnderWay();
  }
  for (size_t entry = 0; entry < game.highScores.size(); ++entry) {
    ++game.highScores[entry];
    EXPECT_NE(gameStateDigest(), before_) << "high score " << entry;
    setUpAGameUnderWay();
  }
}

// A rock moved from one list to the other is another state, though the same
// rocks are on screen.
TEST_F(StateDigest, WhichListARockIsInCounts) {
  game.landedRocks.push_back(game.fallingRocks.back());
  game.fallingRocks.pop_back();
  EXPECT_NE(gameStateDigest(), before_);
}

}  // namespace
