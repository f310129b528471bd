#include "media/sounds.h"

#include <cstring>

#include "shell/game_state.h"

namespace {

constexpr int kFirstFreeChannel = -1;
constexpr int kAllChannels = -1;
constexpr int kNoRepeats = 0;
constexpr int kNoTimeLimit = -1;

// A WAV file starts "RIFF", four bytes of length, "WAVE".
constexpr int kWaveHeaderSize = 12;
constexpr int kWaveTagAt = 8;
constexpr int kTagSize = 4;

// Only RIFF WAVE data reaches the mixer: given anything else it guesses the
// format from the first bytes, and its VOC and AIFF readers make hundreds of
// megabytes out of a few bytes of junk, or never return.
bool looksLikeWave(SDL_RWops* file) {
  char header[kWaveHeaderSize];
  if (SDL_RWread(file, header, 1, kWaveHeaderSize) != kWaveHeaderSize) {
    return false;
  }
  return std::memcmp(header, "RIFF", kTagSize) == 0 &&
         std::memcmp(header + kWaveTagAt, "WAVE", kTagSize) == 0;
}

Mix_Chunk* loadSound(const char* path) {
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (file == nullptr) {
    return nullptr;
  }
  if (!looksLikeWave(file) || SDL_RWseek(file, 0, RW_SEEK_SET) != 0) {
    SDL_RWclose(file);
    return nullptr;
  }
  return Mix_LoadWAV_RW(file, 1);  // closes the file
}

void freeSound(Mix_Chunk*& sound) {
  if (sound != nullptr) {
    Mix_FreeChunk(sound);
    sound = nullptr;
  }
}

}  // namespace

void loadSounds() {
  SoundSet& sounds = game.sounds;
  sounds.hitSound = loadSound("data/hit.wav");
  sounds.explosionSound = loadSound("data/explosion.wav");
  sounds.ticSound = loadSound("data/tic.wav");
  sounds.tacSound = loadSound("data/tac.wav");
  sounds.shoutSound = loadSound("data/shout.wav");
  sounds.jumpSound = loadSound("data/jump.wav");
}

void playSound(Mix_Chunk* sound) {
  if (sound != nullptr) {
    Mix_PlayChannelTimed(kFirstFreeChannel, sound, kNoRepeats, kNoTimeLimit);
  }
}

void applyVolume(int volume) { Mix_Volume(kAllChannels, volume); }

void freeSounds() {
  SoundSet& sounds = game.sounds;
  freeSound(sounds.hitSound);
  freeSound(sounds.explosionSound);
  freeSound(sounds.ticSound);
  freeSound(sounds.tacSound);
  freeSound(sounds.shoutSound);
  freeSound(sounds.jumpSound);
  Mix_CloseAudio();
}
