#pragma once
// The six sound effects, loaded once at start-up. An empty (null) member plays
// nothing.

#include <SDL_mixer.h>

struct SoundSet {
  Mix_Chunk* hitSound = nullptr;        // a rock lands and is filed
  Mix_Chunk* explosionSound = nullptr;  // a rock lands at the door's height and bursts
  Mix_Chunk* ticSound = nullptr;        // one footstep
  Mix_Chunk* tacSound = nullptr;        // the other footstep
  Mix_Chunk* shoutSound = nullptr;      // a rock strikes the hero
  Mix_Chunk* jumpSound = nullptr;       // the hero jumps
};

// Every sound effect: its file under data/ and its member of SoundSet.
struct SoundFile {
  const char* path;
  Mix_Chunk* SoundSet::*member;
};

inline constexpr SoundFile kSoundFiles[] = {
    {"data/hit.wav", &SoundSet::hitSound},     {"data/explosion.wav", &SoundSet::explosionSound},
    {"data/tic.wav", &SoundSet::ticSound},     {"data/tac.wav", &SoundSet::tacSound},
    {"data/shout.wav", &SoundSet::shoutSound}, {"data/jump.wav", &SoundSet::jumpSound},
};

// How the mixer plays: 22050 Hz, 16-bit stereo, mixed 256 samples at a time.
struct MixerSettings {
  int rate;
  Uint16 format;
  int channels;
  int chunkSize;
};

inline constexpr MixerSettings kMixerSettings = {22050, AUDIO_S16LSB, 2, 256};

// Opens the audio device with the mixer settings; false when it cannot be.
bool openMixer();

// Loads every sound under data/ into game.sounds; the audio device must be
// open, since chunks are converted to its format.
void loadSounds();

// Plays the sound once on the first free channel. A sound already playing goes
// on; when every channel is busy the request is dropped.
void playSound(Mix_Chunk* sound);

// Sets every channel to the volume (0 to 128).
void applyVolume(int volume);

// Releases every sound and closes the audio device.
void freeSounds();
