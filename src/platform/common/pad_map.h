#pragma once
// Which part of a gamepad stands in for which console button, one table for
// the desktop's pads and the browser's alike.
//
// The pad's parts are numbered as in sdl12-compat's game-controller layout,
// which is the desktop's own SDL numbering; each device says which part each
// of its button numbers is (padButtonAt, pad_buttons.h), so the browser's
// standard gamepad layout maps onto the same parts.
//
// That layout is what the desktop asks
// for (SDL12COMPAT_USE_GAME_CONTROLLERS=1): every pad SDL knows then shows up
// as one joystick whose button k is SDL2's game-controller button k, whatever
// the pad's own numbering. Found by experiment with sdl12-compat 1.2.60 on
// SDL 2.26: an SDL2 virtual game controller (SDL_JoystickAttachVirtual, type
// game controller) appears through the 1.2 API with 22 buttons, 7 axes and no
// hat; holding its controller button k holds 1.2 button k for k = 0..19, and
// its axes 0..5 are 1.2 axes 0..5 (left stick x, y; right stick x, y; the
// triggers). So the d-pad arrives as buttons, not as a hat. The pad test
// checks the table against that virtual controller.

#include <SDL.h>

enum PadButton : int {
  PadSouth = 0,  // A on an Xbox pad, cross on a PlayStation pad
  PadEast = 1,
  PadWest = 2,
  PadNorth = 3,
  PadBack = 4,
  PadGuide = 5,
  PadStart = 6,
  PadLeftStickClick = 7,
  PadRightStickClick = 8,
  PadLeftShoulder = 9,
  PadRightShoulder = 10,
  PadDpadUp = 11,
  PadDpadDown = 12,
  PadDpadLeft = 13,
  PadDpadRight = 14,
  PadButtonLimit = 32  // above every button number the layout uses
};

enum PadAxis : int { PadLeftStickX = 0, PadLeftStickY = 1, PadAxisLimit = 2 };

// How far the stick must lean (of 32767) before it counts: a resting stick
// rarely reads exactly 0.
constexpr Sint16 kStickDeadZone = 8000;

struct PadButtonBinding {
  int padButton;
  int button;  // the console's button number (platform/buttons.h)
  const char* label;
};

// A stick axis leaning one way or the other, or the hat of a pad outside the
// game-controller layout, stands in for one console button.
struct PadDirectionBinding {
  int axis;
  int direction;  // -1 left/up, +1 right/down
  Uint8 hatBit;   // SDL_HAT_UP and so on
  int button;
  const char* label;
};

extern const PadButtonBinding kPadButtonBindings[];
extern const int kPadButtonBindingCount;
extern const PadDirectionBinding kPadDirectionBindings[];
extern const int kPadDirectionBindingCount;

// The console button a pad button stands in for, if any.
bool padButton(int padButton, int* button);

// -1, 0 or +1: which way an axis leans beyond the dead zone.
int stickDirection(Sint16 value);
