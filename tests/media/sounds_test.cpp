#include "media/sounds.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/game_state.h"
#include "support/game_fixture.h"
#include "support/heap_usage.h"
#include "support/scratch_data.h"

namespace {

// The fixture's mixer: 16-bit stereo at the files' own rate, so that a mono
// sample becomes four bytes.
constexpr int kMixerRate = 22050;
constexpr int kMixerChannels = 2;
constexpr int kMixerBufferSamples = 256;
constexpr Uint32 kMixedBytesPerSample = 4;
constexpr int kSampleCountStep = 100;

struct SoundFile {
  const char* file;
  Mix_Chunk* SoundSet::*member;
};

const SoundFile kSoundFiles[] = {
    {"hit.wav", &SoundSet::hitSound},     {"explosion.wav", &SoundSet::explosionSound},
    {"tic.wav", &SoundSet::ticSound},     {"tac.wav", &SoundSet::tacSound},
    {"shout.wav", &SoundSet::shoutSound}, {"jump.wav", &SoundSet::jumpSound},
};

class SoundEffects : public GameTest {};

// SDL_mixer 1.2 crashes in Mix_HaltChannel once the device is closed, and the
// fixture halts every channel on tear-down: open it again, as the fixture did.
void reopenAudio() {
  ASSERT_EQ(Mix_OpenAudio(kMixerRate, AUDIO_S16LSB, kMixerChannels, kMixerBufferSamples), 0)
      << Mix_GetError();
}

TEST_F(SoundEffects, EachFileLoadsIntoItsOwnMember) {
  ScratchDataDir dir;
  int sampleCount = kSampleCountStep;  // a length of its own for every file
  for (const SoundFile& sound : kSoundFiles) {
    writeBytes(dir.dataFile(sound.file), waveBytes(sampleCount));
    sampleCount += kSampleCountStep;
  }
  dir.runLoader(loadSounds);

  sampleCount = kSampleCountStep;
  for (const SoundFile& sound : kSoundFiles) {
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
  for (const SoundFile& sound : kSoundFiles) {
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
  for (const SoundFile& sound : kSoundFiles) {
    sampleBytes += (game.sounds.*sound.member)->alen;
  }
  playSound(game.sounds.shoutSound);
  const size_t before = heapBytesInUse();
  freeSounds();
  EXPECT_GE(before, heapBytesInUse() + sampleBytes) << "every chunk's samples were released";
  for (const SoundFile& sound : kSoundFiles) {
    EXPECT_EQ(game.sounds.*sound.member, nullptr) << sound.file;
  }
  EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
  reopenAudio();
}

}  // namespace
