/*
 * Fills the members of game.sounds from the kSoundFiles table, plays them through SDL_mixer and
 * frees them again. Loading and freeing walk the same table through member pointers, so both cover
 * the same set of sounds. The mixer has to be open before loading starts and is closed only after
 * the chunks are freed.
 */
#include "media/sounds.h"

#include "media/file_checks.h"
#include "platform/device.h"
#include "shell/game_state.h"

namespace {

constexpr int kFirstFreeChannel = -1;
constexpr int kAllChannels = -1;
constexpr int kNoRepeats = 0;
constexpr int kNoTimeLimit = -1;

Mix_Chunk* loadSound(const char* path) {
  SDL_RWops* file = openDataFile(path);
  if (file == nullptr) {
    return nullptr;
  }
  // On acceptance the loader closes the file, so only a rejected file is closed here.
  if (!isAffordableWave(file, path)) {
    closeDataFile(file);
    return nullptr;
  }
  Mix_Chunk* sound = Mix_LoadWAV_RW(file, 1);  // closes the file
  if (sound == nullptr) {
    reportLoadFailure(path, Mix_GetError());
  }
  return sound;
}

void freeSound(Mix_Chunk*& sound) {
  if (sound != nullptr) {
    Mix_FreeChunk(sound);
    sound = nullptr;
  }
}

}  // namespace

bool openMixer() {
  const MixerSettings& mixer = kMixerSettings;
  // Mix_OpenAudio gives 0 on success and -1 on failure.
  return Mix_OpenAudio(mixer.rate, mixer.format, mixer.channels, mixer.chunkSize) >= 0;
}

void loadSounds() {
  for (const SoundFile& sound : kSoundFiles) {
    game.sounds.*sound.member = loadSound(sound.path);
  }
}

void playSound(Mix_Chunk* sound) {
  if (sound != nullptr) {
    Mix_PlayChannelTimed(kFirstFreeChannel, sound, kNoRepeats, kNoTimeLimit);
  }
}

void applyVolume(int volume) { Mix_Volume(kAllChannels, volume); }

void freeSounds() {
  for (const SoundFile& sound : kSoundFiles) {
    freeSound(game.sounds.*sound.member);
  }
  Mix_CloseAudio();
}
