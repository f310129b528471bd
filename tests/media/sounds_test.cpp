#include "media/sounds.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/heap_usage.h"
#include "support/scratch_data.h"

namespace {

// The game's mixer: 16-bit stereo at the files' own rate, so that a mono
// sample becomes four bytes.
constexpr Uint32 kMixedBytesPerSample = 4;
constexpr int kSampleCountStep = 100;

struct ExpectedSound {
  const char* file;
  Mix_Chunk* SoundSet::*member;
};

const ExpectedSound kExpectedSounds[] = {
    {"hit.wav", &SoundSet::hitSound},     {"explosion.wav", &SoundSet::explosionSound},
    {"tic.wav", &SoundSet::ticSound},     {"tac.wav", &SoundSet::tacSound},
    {"shout.wav", &SoundSet::shoutSound}, {"jump.wav", &SoundSet::jumpSound},
};

class SoundEffects : public GameTest {};

// SDL_mixer 1.2 crashes in Mix_HaltChannel once the device is closed, and the
// fixture halts every channel on tear-down: open it again, as the fixture did.
void reopenAudio() { ASSERT_TRUE(openMixer()) << Mix_GetError(); }

TEST_F(SoundEffects, EachFileLoadsIntoItsOwnMember) {
  ScratchDataDir dir;
  int sampleCount = kSampleCountStep;  // a length of its own for every file
  for (const ExpectedSound& sound : kExpectedSounds) {
    writeBytes(dir.dataFile(sound.file), waveBytes(sampleCount));
    sampleCount += kSampleCountStep;
  }
  dir.runLoader(loadSounds);

  sampleCount = kSampleCountStep;
  for (const ExpectedSound& sound : kExpectedSounds) {
    const Mix_Chunk* chunk = game.sounds.*sound.member;
    ASSERT_NE(chunk, nullptr) << sound.file;
    EXPECT_EQ(chunk->alen, static_cast<Uint32>(sampleCount) * kMixedBytesPerSample) << sound.file;
    sampleCount += kSampleCountStep;
  }
}

TEST_F(SoundEffects, TheSameSoundTwicePlaysOnTwoChannels) {
  loadSilentSounds();
  playSound(game.sounds.hitSound);
  playSound(game.sounds.hitSound);
  EXPECT_EQ(channelsPlaying(game.sounds.hitSound), 2);
}

TEST_F(SoundEffects, WhenEveryChannelIsBusyTheRequestIsDropped) {
  loadSilentSounds();
  const int channels = Mix_AllocateChannels(-1);
  for (int i = 0; i < channels; ++i) {
    playSound(game.sounds.ticSound);
  }
  playSound(game.sounds.tacSound);
  EXPECT_EQ(channelsPlaying(game.sounds.ticSound), channels) << "no sound is cut short";
  EXPECT_EQ(channelsPlaying(game.sounds.tacSound), 0);
}

TEST_F(SoundEffects, EmptyMembersPlayNothingAndFreeingThemStillClosesTheDevice) {
  for (const ExpectedSound& sound : kExpectedSounds) {
    playSound(game.sounds.*sound.member);
  }
  EXPECT_EQ(Mix_Playing(-1), 0);

  freeSounds();
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the audio device is closed";
  reopenAudio();
}

TEST_F(SoundEffects, FreeSoundsReleasesEveryMemberAndClosesTheDevice) {
  loadSilentSounds();
  size_t sampleBytes = 0;
  for (const ExpectedSound& sound : kExpectedSounds) {
    sampleBytes += (game.sounds.*sound.member)->alen;
  }
  playSound(game.sounds.shoutSound);
  const size_t before = heapBytesInUse();
  freeSounds();
  EXPECT_GE(before, heapBytesInUse() + sampleBytes) << "every chunk's samples were released";
  for (const ExpectedSound& sound : kExpectedSounds) {
    EXPECT_EQ(game.sounds.*sound.member, nullptr) << sound.file;
  }
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  reopenAudio();
}

// Every byte of sound the mixer has taken from a channel since it was counted.
std::atomic<size_t> mixedBytes{0};

void countMixedBytes(int, void*, int length, void*) { mixedBytes += static_cast<size_t>(length); }

TEST_F(SoundEffects, ASoundPlaysOnceToItsEndAndNoMore) {
  constexpr Uint32 kShortSoundBytes = 4400;  // a twentieth of a second, 16-bit stereo
  std::vector<Uint8> samples(kShortSoundBytes, 0);
  Mix_Chunk* sound = Mix_QuickLoad_RAW(samples.data(), kShortSoundBytes);
  ASSERT_NE(sound, nullptr) << Mix_GetError();
  mixedBytes = 0;
  // Not a byte is mixed until the counter sits on the channel.
  SDL_LockAudio();
  playSound(sound);
  int channel = -1;
  for (int candidate = 0; candidate < Mix_AllocateChannels(-1); ++candidate) {
    if (Mix_Playing(candidate) && Mix_GetChunk(candidate) == sound) {
      channel = candidate;
    }
  }
  const bool counting =
      channel >= 0 && Mix_RegisterEffect(channel, countMixedBytes, nullptr, nullptr) != 0;
  SDL_UnlockAudio();
  ASSERT_TRUE(counting) << Mix_GetError();
  // The dummy driver mixes in real time: long enough even on a loaded machine.
  const Uint32 deadline = SDL_GetTicks() + 20000;
  while (Mix_Playing(channel) && SDL_GetTicks() < deadline) {
    SDL_Delay(5);
  }
  EXPECT_EQ(Mix_Playing(channel), 0) << "still playing after 20 seconds";
  EXPECT_EQ(mixedBytes, kShortSoundBytes);
  Mix_HaltChannel(-1);
  Mix_FreeChunk(sound);
}

// Overlapping sounds follow the player's volume too.
TEST_F(SoundEffects, TheVolumeReachesEveryChannel) {
  Mix_Volume(-1, MIX_MAX_VOLUME);
  applyVolume(37);
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    EXPECT_EQ(Mix_Volume(channel, -1), 37) << "channel " << channel;
  }
}

}  // namespace
