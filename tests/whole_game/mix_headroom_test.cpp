// The game's own mix never clips: the mixer adds up whatever plays at once,
// so the sounds leave room for the loudest overlap the game can make.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "media/sounds.h"
#include "platform/button_script.h"
#include "platform/buttons.h"
#include "play/level.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "support/game_fixture.h"

namespace {

constexpr int kFullScale = 32767;

class MixHeadroom : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    loadSounds();              // the committed data, from the source tree the tests run in
    topVolume_ = game.volume;  // the start's volume, which the buttons never reach again
    applyVolume(topVolume_);
  }
  int32_t topVolume_ = 0;
};

// The largest sample of a loaded sound, as the mixer holds it (16-bit).
int peakOf(const Mix_Chunk* chunk) {
  int peak = 0;
  const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
  for (Uint32 i = 0; i < chunk->alen / sizeof(int16_t); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  }
  return peak;
}

std::vector<Mix_Chunk*> everySound() {
  const SoundSet& s = game.sounds;
  return {s.hitSound, s.explosionSound, s.ticSound, s.tacSound, s.shoutSound, s.jumpSound};
}

// Whatever the moments the sounds start at, their peaks can meet: the sum of
// all six at the top volume is the most the mix can reach.
TEST_F(MixHeadroom, AllSixSoundsAtOnceAtTheTopVolumeStayBelowFullScale) {
  int sumOfPeaks = 0;
  for (Mix_Chunk* sound : everySound()) {
    ASSERT_NE(sound, nullptr) << Mix_GetError();
    const int peak = peakOf(sound);
    EXPECT_LT(peak, kFullScale / 4) << "a sound peaks near full scale on its own";
    sumOfPeaks += peak;
  }
  EXPECT_LT(sumOfPeaks * topVolume_ / MIX_MAX_VOLUME, kFullScale);
}

std::atomic<int> mixPeak{0};
std::atomic<int> fullScaleSamples{0};

// Called by the mixer's thread with the finished mix of every channel.
void watchMix(void*, Uint8* stream, int length) {
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  int peak = mixPeak.load();
  for (int i = 0; i < length / static_cast<int>(sizeof(int16_t)); ++i) {
    const int sample = samples[i];
    peak = std::max(peak, std::abs(sample));
    if (sample >= kFullScale || sample <= -kFullScale) {
      ++fullScaleSamples;
    }
  }
  mixPeak = peak;
}

// Walking with the direction changed every frame (a footstep in each),
// jumping whenever the hero can, the rocks landing, and once every sound the
// game has started in the same frame; paced like the game, since the mixer
// plays in real time.
TEST_F(MixHeadroom, ABusyGameThroughTheRealMixerNeverReachesFullScale) {
  constexpr int kFrames = 250;
  constexpr int kEverySoundFrame = 100;
  mixPeak = 0;
  fullScaleSamples = 0;
  startLevel();
  game.screenState = Playing;
  Mix_SetPostMix(watchMix, nullptr);
  for (int frame = 0; frame < kFrames; ++frame) {
    holdButtons({frame % 2 == 0 ? ButtonLeft : ButtonRight, ButtonA});
    if (frame == kEverySoundFrame) {
      for (Mix_Chunk* sound : everySound()) {
        playSound(sound);
      }
    }
    runFrame();
    presentFrame();
    SDL_Delay(kFramePeriodMs);
  }
  const Uint32 deadline = SDL_GetTicks() + 10000 * TALUSFALL_TEST_TIME_SCALE;
  while (Mix_Playing(-1) != 0 && SDL_GetTicks() < deadline) {
    SDL_Delay(10);
  }
  SDL_LockAudio();
  Mix_SetPostMix(nullptr, nullptr);
  SDL_UnlockAudio();
  EXPECT_EQ(fullScaleSamples.load(), 0) << "the mix clipped; its peak: " << mixPeak.load();
  EXPECT_GT(mixPeak.load(), kFullScale / 5) << "the loud moments were not mixed";
}

}  // namespace
