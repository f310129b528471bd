// During a replay the keyboard and pads are not read: whatever they hold or
// press, the game runs on the replay's buttons alone, frame for frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/buttons.h"
#include "platform/common/pad_map.h"
#include "replay/player.h"
#include "replay/state_digest.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/checked_run.h"
#include "support/child_process.h"
#include "support/game_fixture.h"
#include "support/replay_bytes.h"
#include "support/sdl_events.h"
#include "support/virtual_joystick.h"

namespace {

// A player at the keyboard and the pad at once: right and a jump held, pressed
// again in every frame.
void holdRightAndJumpOnEveryDevice() {
  for (Uint8 padButton : {Uint8(PadDpadRight), Uint8(PadSouth)}) {
    pushJoystickButton(SDL_JOYBUTTONDOWN, padButton);
  }
  pushJoystickAxis(PadLeftStickX, 30000);
  for (SDLKey key : {SDLK_RIGHT, SDLK_SPACE}) {
    pushKey(SDL_KEYDOWN, key);
  }
}

void letGoOfThePad() {
  for (Uint8 padButton : {Uint8(PadDpadRight), Uint8(PadSouth)}) {
    pushJoystickButton(SDL_JOYBUTTONUP, padButton);
  }
  pushJoystickAxis(PadLeftStickX, 0);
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

// The digest after every frame of the replay played to its end, with the
// devices busy before each frame, when they are.
std::vector<uint64_t> playBack(const Replay& replay, void (*busyDevices)() = nullptr) {
  resetGameToStart(0);  // the replay brings its own seed
  startPlayback(replay);
  std::vector<uint64_t> digests;
  while (!game.quitRequested && digests.size() <= replay.frameCount) {
    if (busyDevices != nullptr) {
      busyDevices();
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
  const std::vector<uint64_t> alone = playBack(replay);
  ASSERT_EQ(alone.size(), replay.frameCount);
  EXPECT_EQ(game.screenState, Playing);
  const std::vector<uint64_t> beside = playBack(replay, holdRightAndJumpOnEveryDevice);
  EXPECT_EQ(game.screenState, Playing);
  ASSERT_EQ(beside.size(), alone.size());
  for (size_t frame = 0; frame < alone.size(); ++frame) {
    ASSERT_EQ(beside[frame], alone[frame]) << "frame " << frame << " went otherwise";
  }
}

constexpr int kNoVirtualPad = 77;
constexpr int kControllerDpadDown = 12;  // SDL2's game-controller numbering

VirtualJoystick realPad;

// A pad whose changes come with no event, as some pads under sdl12-compat's
// game-controller layout have it: the game learns of them only by asking the
// pad, once the event queue is empty.
void setPadDownWithoutAnEvent(bool down) {
  realPad.setButton(realPad.joystick, kControllerDpadDown, down ? 1 : 0);
  SDL_PumpEvents();
  SDL_Event events[16];
  while (SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_JOYEVENTMASK) > 0) {
  }
}

// Down pressed anew on the pad in every other frame, from the second on: on
// the title menu it would move the choice to EXIT before the replay's A.
void tapDownOnThePad() {
  static bool down = true;
  down = !down;
  setPadDownWithoutAnEvent(down);
}

int playBackBesideAPolledPad() {
  SDL_Quit();
  if (!attachVirtualJoystick(realPad, kVirtualGameControllerType, kGameControllerAxes,
                             kGameControllerButtons) ||
      !openGameForRuns() || game.joystick == nullptr || !openVirtualJoystick(realPad)) {
    return kNoVirtualPad;
  }
  // Outside a replay the pad's press counts, or the test would prove nothing.
  setPadDownWithoutAnEvent(true);
  const std::vector<int> played = drainPresses();
  setPadDownWithoutAnEvent(false);
  drainPresses();
  if (played != std::vector<int>{ButtonDown}) {
    std::printf("outside a replay the pad pressed %zu buttons, not Down\n", played.size());
    return 1;
  }
  const Replay replay = standingStill();
  const std::vector<uint64_t> alone = playBack(replay);
  const std::vector<uint64_t> beside = playBack(replay, tapDownOnThePad);
  if (beside != alone) {
    std::printf("beside the pad the replay went otherwise (%zu frames, not %zu)\n", beside.size(),
                alone.size());
    return 1;
  }
  return 0;
}

TEST(PlaybackIgnoresDevices, APressOnlyAskedOfAPadIsNotDelivered) {
  // The child starts SDL anew with the pad attached. Forked from a process
  // whose SDL still ran its sound thread, it would wait for ever to stop a
  // thread it does not have (cases run in one process under an emulator).
  closeGameForRuns();
  const ChildResult child = runInChild(playBackBesideAPolledPad);
  ASSERT_TRUE(child.exited) << child.output;
  if (child.status == kNoVirtualPad) {
    GTEST_SKIP() << "SDL2 offers no virtual pad here";
  }
  EXPECT_EQ(child.status, 0) << child.output;
}

}  // namespace
