/*
 * Turns pad events and polled readings into console button presses, and remembers what the pad
 * holds. Both routes go through the same three functions, which compare a reading with the stored
 * one, store it and report a press only on a change. A press already seen as an event is therefore
 * not reported again by polling. Held-button queries read the stored state, not the device.
 */
#include "platform/common/pad_buttons.h"

#include <array>

#include "platform/common/pad_map.h"

namespace {

// What the pad was last seen holding, from its events and from asking it.
struct PadState {
  // Indexed by PadButton, not by the device's own button number.
  std::array<bool, PadButtonLimit> buttonsDown{};
  std::array<int, PadAxisLimit> stickDirections{};
  Uint8 hat = SDL_HAT_CENTERED;
};

PadState pad;

bool directionButton(int axis, int direction, int* button) {
  for (int i = 0; i < kPadDirectionBindingCount; ++i) {
    const PadDirectionBinding& binding = kPadDirectionBindings[i];
    if (binding.axis == axis && binding.direction == direction) {
      *button = binding.button;
      return true;
    }
  }
  return false;
}

bool hatButton(Uint8 newlyPressed, int* button) {
  for (int i = 0; i < kPadDirectionBindingCount; ++i) {
    // Table order settles a diagonal: up and left newly pressed together give Up.
    if ((newlyPressed & kPadDirectionBindings[i].hatBit) != 0) {
      *button = kPadDirectionBindings[i].button;
      return true;
    }
  }
  return false;
}

// Each takes in one pad button, axis or hat as it is now: true, with the
// console button, when that presses one.

bool seePadButton(int deviceButton, bool down, int* button) {
  const int padButtonNumber = padButtonAt(deviceButton);
  // Keeps the index within buttonsDown and drops the -1 that padButtonAt gives for unused parts.
  if (padButtonNumber < 0 || padButtonNumber >= PadButtonLimit) {
    return false;
  }
  const bool newlyDown = down && !pad.buttonsDown[padButtonNumber];
  // Releases are stored too, otherwise the next press of the same button would not count as new.
  pad.buttonsDown[padButtonNumber] = down;
  return newlyDown && padButton(padButtonNumber, button);
}

bool seeAxis(int axis, Sint16 value, int* button) {
  if (axis < 0 || axis >= PadAxisLimit) {
    return false;
  }
  const int direction = stickDirection(value);
  // A swing straight from -1 to +1 is a new press without a centred reading in between; falling
  // back to 0 presses nothing.
  const bool newlyLeaning = direction != 0 && direction != pad.stickDirections[axis];
  pad.stickDirections[axis] = direction;
  return newlyLeaning && directionButton(axis, direction, button);
}

bool seeHat(int hat, Uint8 value, int* button) {
  if (hat != 0) {
    return false;  // a second hat is not the d-pad
  }
  // Keeps the bits set now but not before: moving from up (1) to up-right (3) leaves right (2).
  const Uint8 newlyPressed = value & ~pad.hat;
  pad.hat = value;
  return hatButton(newlyPressed, button);
}

}  // namespace

void resetPad() { pad = PadState{}; }

bool padEventPress(const SDL_Event& event, int* button) {
  switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      return seePadButton(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN, button);
    case SDL_JOYAXISMOTION:
      return seeAxis(event.jaxis.axis, event.jaxis.value, button);
    case SDL_JOYHATMOTION:
      return seeHat(event.jhat.hat, event.jhat.value, button);
    default:
      return false;
  }
}

bool padPolledPress(SDL_Joystick* joystick, int* button) {
  if (joystick == nullptr) {
    return false;
  }
  const int buttons = SDL_JoystickNumButtons(joystick);
  // Returning at the first press leaves the later parts unread and their stored state untouched,
  // so the next call still finds their changes. Presses made together come out one per call.
  for (int i = 0; i < buttons; ++i) {
    if (seePadButton(i, SDL_JoystickGetButton(joystick, i) != 0, button)) {
      return true;
    }
  }
  const int axes = SDL_JoystickNumAxes(joystick);
  for (int axis = 0; axis < axes && axis < PadAxisLimit; ++axis) {
    if (seeAxis(axis, SDL_JoystickGetAxis(joystick, axis), button)) {
      return true;
    }
  }
  return SDL_JoystickNumHats(joystick) > 0 && seeHat(0, SDL_JoystickGetHat(joystick, 0), button);
}

bool padButtonHeld(int button) {
  for (int i = 0; i < kPadButtonBindingCount; ++i) {
    const PadButtonBinding& binding = kPadButtonBindings[i];
    if (binding.button == button && pad.buttonsDown[binding.padButton]) {
      return true;
    }
  }
  for (int i = 0; i < kPadDirectionBindingCount; ++i) {
    const PadDirectionBinding& binding = kPadDirectionBindings[i];
    // Stick and hat count equally here, so letting go of one does not release the button while the
    // other still points that way.
    if (binding.button == button &&
        (pad.stickDirections[binding.axis] == binding.direction || (pad.hat & binding.hatBit))) {
      return true;
    }
  }
  return false;
}
