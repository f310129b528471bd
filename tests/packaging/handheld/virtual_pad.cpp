// A pad SDL2 has never seen, put into the game through LD_PRELOAD: before the
// game's SDL_Init it attaches one of SDL2's virtual joysticks (an unknown
// kind, so no database names it), and on the game's frames it presses the
// pad's own inputs one after another, then ends the game with SIGTERM.
//
//   TALUSFALL_PAD_PRESSES  the inputs in order, each "bN" (button N) or "hN"
//                          (hat 0 held at SDL's value N), e.g. "b0 h2 b7"
//   TALUSFALL_PAD_GUID     set: print the pad's GUID and end at once, for a
//                          mapping line made for this very pad
//
// Each input is held for kHeldFrames of the game's frames and then let go
// for as many: frames, not seconds, so that an emulator's pace changes
// nothing. Only SDL2's C functions are used, looked up at run time: the
// device's SDL2 is the one sdl12-compat loaded.
#include <dlfcn.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPadButtons = 18;
constexpr int kPadAxes = 2;
constexpr int kPadHats = 1;
constexpr int kUnknownKind = 0;  // SDL_JOYSTICK_TYPE_UNKNOWN
constexpr unsigned kJoystickSubsystem = 0x200;  // SDL_INIT_JOYSTICK
constexpr int kFirstPressFrame = 30;  // the game is well under way
constexpr int kHeldFrames = 10;
constexpr int kSoftwareError = 70;

struct Guid {
  unsigned char data[16];
};

void* sdl2 = nullptr;
void* pad = nullptr;  // SDL2's own handle on the virtual joystick
int frame = 0;

template <typename Function>
Function sdl2Function(const char* name) {
  void* function = dlsym(sdl2, name);
  if (function == nullptr) {
    std::fprintf(stderr, "virtual pad: SDL2 has no %s\n", name);
    std::exit(kSoftwareError);
  }
  return reinterpret_cast<Function>(function);
}

template <typename Function>
Function nextFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void attachPad() {
  // The dummy window never has the focus, and SDL2 drops pad input without it.
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (sdl2 == nullptr) {
    std::fprintf(stderr, "virtual pad: sdl12-compat has not loaded SDL2\n");
    std::exit(kSoftwareError);
  }
  auto attach = sdl2Function<int (*)(int, int, int, int)>("SDL_JoystickAttachVirtual");
  if (attach(kUnknownKind, kPadAxes, kPadButtons, kPadHats) < 0) {
    std::fprintf(stderr, "virtual pad: SDL2 would not attach one\n");
    std::exit(kSoftwareError);
  }
}

[[noreturn]] void printGuid() {
  auto init = sdl2Function<int (*)(unsigned)>("SDL_InitSubSystem");
  auto deviceGuid = sdl2Function<Guid (*)(int)>("SDL_JoystickGetDeviceGUID");
  auto guidString = sdl2Function<void (*)(Guid, char*, int)>("SDL_JoystickGetGUIDString");
  char text[33];
  init(kJoystickSubsystem);
  guidString(deviceGuid(0), text, sizeof text);
  std::printf("%s\n", text);
  std::exit(0);
}

// The input'th of TALUSFALL_PAD_PRESSES into kind and value; false past its end.
bool nthInput(int input, char& kind, int& value) {
  const char* presses = std::getenv("TALUSFALL_PAD_PRESSES");
  int offset = 0;
  for (int i = 0; presses != nullptr; ++i) {
    int used = 0;
    if (std::sscanf(presses + offset, " %c%d%n", &kind, &value, &used) != 2) {
      return false;
    }
    if (i == input) {
      return true;
    }
    offset += used;
  }
  return false;
}

void setInput(char kind, int value, bool held) {
  if (kind == 'b') {
    sdl2Function<int (*)(void*, int, unsigned char)>("SDL_JoystickSetVirtualButton")(
        pad, value, held ? 1 : 0);
  } else {
    sdl2Function<int (*)(void*, int, unsigned char)>("SDL_JoystickSetVirtualHat")(
        pad, 0, held ? static_cast<unsigned char>(value) : 0);
  }
}

}  // namespace

extern "C" int SDL_Init(unsigned flags) {
  attachPad();
  if (std::getenv("TALUSFALL_PAD_GUID") != nullptr) {
    printGuid();
  }
  const int status = nextFunction<int (*)(unsigned)>("SDL_Init")(flags);
  pad = sdl2Function<void* (*)(int)>("SDL_JoystickOpen")(0);
  return status;
}

extern "C" int SDL_Flip(void* screen) {
  const int sinceFirst = frame - kFirstPressFrame;
  if (pad != nullptr && sinceFirst >= 0 && sinceFirst % kHeldFrames == 0) {
    const int step = sinceFirst / kHeldFrames;
    char kind = 0;
    int value = 0;
    if (nthInput(step / 2, kind, value)) {
      setInput(kind, value, step % 2 == 0);
    } else {
      std::raise(SIGTERM);
    }
  }
  ++frame;
  return nextFunction<int (*)(void*)>("SDL_Flip")(screen);
}
