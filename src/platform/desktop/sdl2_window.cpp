/*
 * Reaches SDL 2's window calls at run time, by name, without linking to SDL 2 or including its
 * headers. Each public function gets the window from sdl12-compat through compatWindow and the SDL
 * 2 function through sdl2Call, and gives up quietly when either is null. Both are looked up afresh
 * on each call, so no pointer is kept that a new window could make stale.
 */
#include "platform/desktop/sdl2_window.h"

#include <dlfcn.h>

namespace {

// SDL 2 is already loaded by sdl12-compat; the game never loads it itself.
constexpr const char* kSdl2Library = "libSDL2-2.0.so.0";
// sdl12-compat's own call for its SDL 2 window.
constexpr const char* kCompatWindowCall = "SDL12COMPAT_GetWindow";
// SDL_WINDOWPOS_CENTERED_DISPLAY(display) is this mask with the display's number.
constexpr int kCentredOnDisplay = 0x2FFF0000;
constexpr int kSdl2True = 1;
constexpr int kSdl2False = 0;

// SDL 2's window and renderer are opaque; its headers would clash with SDL 1.2's.
using Sdl2Window = void;
using Sdl2Renderer = void;
// SDL 2's SDL_Rect.
struct Sdl2Rect {
  int x;
  int y;
  int w;
  int h;
};

using CompatWindowCall = Sdl2Window* (*)();
using WindowIntsCall = void (*)(Sdl2Window*, int, int);
using WindowSizeCall = void (*)(Sdl2Window*, int*, int*);
using DisplayIndexCall = int (*)(Sdl2Window*);
using DisplayBoundsCall = int (*)(int, Sdl2Rect*);
using RendererCall = Sdl2Renderer* (*)(Sdl2Window*);
using IntegerScaleCall = int (*)(Sdl2Renderer*, int);

// Call must match the SDL 2 function's real signature, as the cast hides any mismatch from the
// compiler. RTLD_NOLOAD gives a handle only if the library is already in the process, and dlclose
// gives back just the reference taken here.
template <typename Call>
Call sdl2Call(const char* name) {
  void* library = dlopen(kSdl2Library, RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) {
    return nullptr;
  }
  void* call = dlsym(library, name);
  dlclose(library);  // sdl12-compat keeps it loaded
  return reinterpret_cast<Call>(call);
}

// Searched for among the libraries already loaded for the whole program; a null result means that
// this SDL has no such call.
Sdl2Window* compatWindow() {
  auto window = reinterpret_cast<CompatWindowCall>(dlsym(RTLD_DEFAULT, kCompatWindowCall));
  return window != nullptr ? window() : nullptr;
}

// The window's display's number, or -1.
int displayOf(Sdl2Window* window) {
  auto displayIndex = sdl2Call<DisplayIndexCall>("SDL_GetWindowDisplayIndex");
  return window != nullptr && displayIndex != nullptr ? displayIndex(window) : -1;
}

void callWithInts(const char* name, Sdl2Window* window, int first, int second) {
  auto call = sdl2Call<WindowIntsCall>(name);
  if (window != nullptr && call != nullptr) {
    call(window, first, second);
  }
}

}  // namespace

bool sdl2WindowSize(DesktopRect* size) {
  Sdl2Window* window = compatWindow();
  auto windowSize = sdl2Call<WindowSizeCall>("SDL_GetWindowSize");
  if (window == nullptr || windowSize == nullptr) {
    return false;
  }
  *size = DesktopRect{};
  // Only width and height are filled in; x and y stay 0, so this is no record of the window's
  // place.
  windowSize(window, &size->width, &size->height);
  return true;
}

bool sdl2DisplayBounds(DesktopRect* bounds) {
  const int display = displayOf(compatWindow());
  auto displayBounds = sdl2Call<DisplayBoundsCall>("SDL_GetDisplayBounds");
  Sdl2Rect rect{};
  // The order matters: the number and the pointer are checked before the call that uses them. SDL
  // returns 0 on success, and *bounds is left untouched on failure.
  if (display < 0 || displayBounds == nullptr || displayBounds(display, &rect) != 0) {
    return false;
  }
  *bounds = DesktopRect{rect.x, rect.y, rect.w, rect.h};
  return true;
}

void placeSdl2Window(const DesktopRect& place) {
  Sdl2Window* window = compatWindow();
  callWithInts("SDL_SetWindowPosition", window, place.x, place.y);
  callWithInts("SDL_SetWindowSize", window, place.width, place.height);
}

void centreSdl2Window(int width, int height) {
  Sdl2Window* window = compatWindow();
  const int display = displayOf(window);
  if (display < 0) {
    return;
  }
  // The size is set before the position, because SDL centres a window by the size it has at that
  // moment.
  callWithInts("SDL_SetWindowSize", window, width, height);
  // The display's number sits in the low bits of the mask: display 1 gives 0x2FFF0001, for x and y
  // alike.
  callWithInts("SDL_SetWindowPosition", window, kCentredOnDisplay | display,
               kCentredOnDisplay | display);
}

void enlargeByWholeFactors(bool whole) {
  Sdl2Window* window = compatWindow();
  auto renderer = sdl2Call<RendererCall>("SDL_GetRenderer");
  auto integerScale = sdl2Call<IntegerScaleCall>("SDL_RenderSetIntegerScale");
  if (window == nullptr || renderer == nullptr || integerScale == nullptr) {
    return;
  }
  Sdl2Renderer* drawing = renderer(window);
  // A window can exist without a renderer, and then there is no scaling to set.
  if (drawing != nullptr) {
    integerScale(drawing, whole ? kSdl2True : kSdl2False);
  }
}
