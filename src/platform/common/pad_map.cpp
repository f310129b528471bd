/*
 * Holds the tables that tie pad buttons, stick directions and hat bits to console buttons, with
 * the lookup for pad buttons and the dead-zone test that turns an axis value into a direction.
 */
#include "platform/common/pad_map.h"

#include <iterator>

#include "platform/buttons.h"

const PadButtonBinding kPadButtonBindings[] = {
    {PadDpadUp, ButtonUp, "D-pad up"},
    {PadDpadLeft, ButtonLeft, "D-pad left"},
    {PadDpadDown, ButtonDown, "D-pad down"},
    {PadDpadRight, ButtonRight, "D-pad right"},
    {PadStart, ButtonStart, "Start"},
    {PadBack, ButtonSelect, "Back"},
    {PadSouth, ButtonA, "south face"},
    {PadEast, ButtonB, "east face"},
    {PadWest, ButtonX, "west face"},
    {PadNorth, ButtonY, "north face"},
    {PadRightShoulder, ButtonVolumeUp, "right shoulder"},
    {PadLeftShoulder, ButtonVolumeDown, "left shoulder"},
};

const int kPadButtonBindingCount = static_cast<int>(std::size(kPadButtonBindings));

// The row order decides which button a diagonal hat press reports, as the first matching row wins:
// up-left gives Up, but down-left gives Left.
const PadDirectionBinding kPadDirectionBindings[] = {
    {PadLeftStickY, -1, SDL_HAT_UP, ButtonUp, "stick up"},
    {PadLeftStickX, -1, SDL_HAT_LEFT, ButtonLeft, "stick left"},
    {PadLeftStickY, +1, SDL_HAT_DOWN, ButtonDown, "stick down"},
    {PadLeftStickX, +1, SDL_HAT_RIGHT, ButtonRight, "stick right"},
};

const int kPadDirectionBindingCount = static_cast<int>(std::size(kPadDirectionBindings));

bool padButton(int pressed, int* button) {
  for (const PadButtonBinding& binding : kPadButtonBindings) {
    if (binding.padButton == pressed) {
      *button = binding.button;
      return true;
    }
  }
  // Guide and the stick clicks have no row, so they end up here.
  return false;
}

int stickDirection(Sint16 value) {
  // The limits themselves count as rest: -8000 and 8000 give 0, while -8001 gives -1 and 8001
  // gives 1.
  if (value < -kStickDeadZone) {
    return -1;
  }
  return value > kStickDeadZone ? 1 : 0;
}
