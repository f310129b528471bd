// During a replay the keyboard and pads are not read: whatever they hold or
// press, the game runs on the replay's buttons alone, frame for frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/buttons.h"
#include "platform/common/pad_map.h"
#include "replay/replay_session.h"
#include "replay/state_digest.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/replay_bytes.h"

namespace {

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }

// A player at the keyboard and the pad at once: right and a jump held, pressed
// again in every frame.
void holdRightAndJumpOnEveryDevice() {
  for (Uint8 padButton : {Uint8(PadDpadRight), Uint8(PadSouth)}) {
    SDL_Event press{};
    press.jbutton = {SDL_JOYBUTTONDOWN, 0, padButton, SDL_PRESSED};
    push(press);
  }
  SDL_Event stick{};
  stick.jaxis = {SDL_JOYAXISMOTION, 0, PadLeftStickX, 30000};
  push(stick);
  for (SDLKey key : {SDLK_RIGHT, SDLK_SPACE}) {
    SDL_Event keyPress{};
    keyPress.key.type = keyPress.type = SDL_KEYDOWN;
    keyPress.key.state = SDL_PRESSED;
    keyPress.key.keysym.sym = key;
    push(keyPress);
  }
}

void letGoOfThePad() {
  for (Uint8 padButton : {Uint8(PadDpadRight), Uint8(PadSouth)}) {
    SDL_Event release{};
    release.jbutton = {SDL_JOYBUTTONUP, 0, padButton, SDL_RELEASED};
    push(release);
  }
  SDL_Event stick{};
  stick.jaxis = {SDL_JOYAXISMOTION, 0, PadLeftStickX, 0};
  push(stick);
  discardPendingEvents();
}

// Into a game, then a second of standing still.
Replay standingStill() {
  std::vector<ReplayFrame> frames = {{0, {ButtonA}}, {0, {ButtonA}}};
  frames.resize(62, ReplayFrame{0, {}});
  Replay replay;
  std::string reason;
  EXPECT_TRUE(decodeReplay(encodeReplay(5, frames, 0), &replay, &reason)) << reason;
  return replay;
}

// The digest after every frame of the replay played to its end.
std::vector<uint64_t> playBack(const Replay& replay, bool devicesBusy) {
  resetGameToStart(0);  // the replay brings its own seed
  startPlayback(replay);
  std::vector<uint64_t> digests;
  while (!game.quitRequested && digests.size() <= replay.frameCount) {
    if (devicesBusy) {
      holdRightAndJumpOnEveryDevice();
    }
    runFrame();
    endButtonFrame();
    digests.push_back(gameStateDigest());
  }
  stopPlayback();
  letGoOfThePad();
  return digests;
}

TEST(PlaybackIgnoresDevices, HeldAndPressedKeysAndPadChangeNothing) {
  ASSERT_TRUE(openGameForRuns()) << SDL_GetError();
  const Replay replay = standingStill();
  const std::vector<uint64_t> alone = playBack(replay, false);
  ASSERT_EQ(alone.size(), replay.frameCount);
  EXPECT_EQ(game.screenState, Playing);
  const std::vector<uint64_t> beside = playBack(replay, true);
  EXPECT_EQ(game.screenState, Playing);
  ASSERT_EQ(beside.size(), alone.size());
  for (size_t frame = 0; frame < alone.size(); ++frame) {
    ASSERT_EQ(beside[frame], alone[frame]) << "frame " << frame << " went otherwise";
  }
}

}  // namespace
