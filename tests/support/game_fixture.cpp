/*
 * Brings up SDL, the mixer and the font library around a test case and takes them down again, with
 * helpers that read pixels back and tell which sounds are playing. Cases share the globals game
 * and menu, which are reset at both ends. Pixel helpers all read through colourAt, and isColour
 * compares colours as the surface's format can hold them. Silent chunks left in game.sounds are
 * freed at the end of the case.
 */
#include "support/game_fixture.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "media/sounds.h"
#include "platform/button_script.h"
#include "platform/buttons.h"
#include "screens/menu.h"
#include "shell/game_state.h"

namespace {

constexpr int kSilentSeconds = 10;
// Counts 16-bit samples, as the raw buffer is played unconverted in the mixer's own format.
constexpr int kBytesPerSecond =
    kMixerSettings.rate * kMixerSettings.channels * static_cast<int>(sizeof(Sint16));

}  // namespace

void GameTest::SetUp() {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  SDL_Surface* screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 16, 0);
  ASSERT_NE(screen, nullptr) << SDL_GetError();
  // As the game's start-up does: classic SDL 1.2 would otherwise draw its
  // software mouse pointer over the display's top-left corner.
  SDL_ShowCursor(SDL_DISABLE);
  ASSERT_TRUE(openMixer()) << Mix_GetError();
  ASSERT_EQ(TTF_Init(), 0);
  // Comes before the display is stored, because the reset clears game.screen too.
  resetGameState();
  game.screen = screen;
  beginButtonScript();
}

void GameTest::TearDown() {
  endButtonScript();
  for (SDL_Surface* sprite : solidSprites_) {
    SDL_FreeSurface(sprite);
  }
  solidSprites_.clear();
  game.sprites = SpriteSet{};
  // The mixer must not be touched once a test has closed the audio device.
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  const bool audioOpen = Mix_QuerySpec(&frequency, &format, &channels) != 0;
  if (audioOpen) {
    Mix_HaltChannel(-1);
  }
  // Each member is freed by itself, so no two may hold the same chunk.
  for (const SoundFile& sound : kSoundFiles) {
    if (game.sounds.*sound.member != nullptr) {
      Mix_FreeChunk(game.sounds.*sound.member);
    }
  }
  if (game.font != nullptr) {
    TTF_CloseFont(game.font);
  }
  TTF_Quit();
  Mix_CloseAudio();
  SDL_Quit();
  // Drops the pointers to what was released above.
  resetGameState();
}

SDL_Surface* GameTest::solidSprite(int width, int height, Colour colour) {
  // With the display's own masks, a colour rounds the same way here as on game.screen.
  const SDL_PixelFormat* format = game.screen->format;
  SDL_Surface* sprite =
      SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format->BitsPerPixel, format->Rmask,
                           format->Gmask, format->Bmask, format->Amask);
  SDL_FillRect(sprite, nullptr, SDL_MapRGB(sprite->format, colour.red, colour.green, colour.blue));
  solidSprites_.push_back(sprite);
  return sprite;
}

// Overwrites the pointers in game, so what they own has to be released first.
void resetGameState() {
  game = GameState{};
  menu = MenuState{};
}

void openGameFont() {
  game.font = TTF_OpenFont(TALUSFALL_SOURCE_DIR "/data/pixelberry.ttf", 8);
  // A failure ends only this function: the caller goes on with no font.
  ASSERT_NE(game.font, nullptr) << TTF_GetError();
}

SDL_Color colourAt(SDL_Surface* surface, int x, int y) {
  SDL_Color colour = {0, 0, 0, 0};
  if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
    return colour;
  }
  SDL_LockSurface(surface);
  // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
  // to pixels.
  const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  Uint32 pixel = 0;
  switch (surface->format->BytesPerPixel) {
    case 2:
      pixel = reinterpret_cast<const Uint16*>(row)[x];
      break;
    case 4:
      pixel = reinterpret_cast<const Uint32*>(row)[x];
      break;
    default:
      ADD_FAILURE() << "unexpected pixel size " << int(surface->format->BytesPerPixel);
  }
  SDL_UnlockSurface(surface);
  SDL_GetRGB(pixel, surface->format, &colour.r, &colour.g, &colour.b);
  return colour;
}

bool isColour(SDL_Surface* surface, int x, int y, Uint8 red, Uint8 green, Uint8 blue) {
  // A 16-bit display keeps 5 or 6 bits a channel: compare what it can hold.
  SDL_Color expected = {0, 0, 0, 0};
  // With 5 bits of red, 200 and 207 both become step 25 and so count as equal.
  SDL_GetRGB(SDL_MapRGB(surface->format, red, green, blue), surface->format, &expected.r,
             &expected.g, &expected.b);
  const SDL_Color actual = colourAt(surface, x, y);
  return actual.r == expected.r && actual.g == expected.g && actual.b == expected.b;
}

std::vector<SDL_Color> screenPixels() {
  std::vector<SDL_Color> pixels;
  pixels.reserve(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      pixels.push_back(colourAt(game.screen, x, y));
    }
  }
  return pixels;
}

bool sameScreens(const std::vector<SDL_Color>& a, const std::vector<SDL_Color>& b) {
  // Given both ends, equal finds lists of different lengths unequal instead of reading past the
  // shorter one.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](SDL_Color one, SDL_Color other) {
    return one.r == other.r && one.g == other.g && one.b == other.b;
  });
}

bool shows(int x, int y, Colour colour) {
  return isColour(game.screen, x, y, colour.red, colour.green, colour.blue);
}

// Points outside the display read as black, so a box reaching over the edge can match black. A box
// with right below left matches nothing.
bool boxShows(int left, int top, int right, int bottom, Colour colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (shows(x, y, colour)) {
        return true;
      }
    }
  }
  return false;
}

// The mixer must be open before this is called.
Mix_Chunk* makeSilentChunk() {
  auto* samples = static_cast<Uint8*>(SDL_malloc(kSilentSeconds * kBytesPerSecond));
  SDL_memset(samples, 0, kSilentSeconds * kBytesPerSecond);
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, kSilentSeconds * kBytesPerSecond);
  chunk->allocated = 1;  // Mix_FreeChunk releases the samples too
  return chunk;
}

void freeSilentChunk(Mix_Chunk* chunk) { Mix_FreeChunk(chunk); }

int channelsPlaying(const Mix_Chunk* chunk) {
  int count = 0;
  const int channels = Mix_AllocateChannels(-1);
  for (int channel = 0; channel < channels; ++channel) {
    // Mix_GetChunk still gives a channel's last chunk after it has ended, hence the test for
    // playing.
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) {
      ++count;
    }
  }
  return count;
}

void loadSilentSounds() {
  for (const SoundFile& sound : kSoundFiles) {
    // Replaces the old pointer without freeing it, so call this with no sounds loaded.
    game.sounds.*sound.member = makeSilentChunk();
  }
}

std::vector<int> drainPresses() {
  std::vector<int> presses;
  int button = 0;
  while (nextButtonPress(&button)) {
    presses.push_back(button);
  }
  return presses;
}
