/*
 * Maps keyboard keys to console buttons through one table, searched by key to translate a press
 * and by button to tell whether it is held. Several keys may share a button, so the held lookup
 * goes on past bound keys that are up.
 */
#include "platform/common/keyboard_map.h"

#include <iterator>

#include "platform/buttons.h"

// Each key has a single row, so the first match in keyboardButton is the only one.
const KeyBinding kKeyBindings[] = {
    {SDLK_UP, ButtonUp, "Up arrow"},
    {SDLK_LEFT, ButtonLeft, "Left arrow"},
    {SDLK_DOWN, ButtonDown, "Down arrow"},
    {SDLK_RIGHT, ButtonRight, "Right arrow"},
    {SDLK_ESCAPE, ButtonStart, "Escape"},
    {SDLK_p, ButtonStart, "P"},
    {SDLK_BACKSPACE, ButtonSelect, "Backspace"},
    {SDLK_SPACE, ButtonA, "Space"},
    {SDLK_RETURN, ButtonB, "Return"},
    {SDLK_z, ButtonX, "Z"},
    {SDLK_x, ButtonY, "X"},
    {SDLK_PLUS, ButtonVolumeUp, "+"},
    {SDLK_EQUALS, ButtonVolumeUp, "="},  // the unshifted '+' key
    {SDLK_KP_PLUS, ButtonVolumeUp, "keypad +"},
    {SDLK_MINUS, ButtonVolumeDown, "-"},
    {SDLK_KP_MINUS, ButtonVolumeDown, "keypad -"},
};

const int kKeyBindingCount = static_cast<int>(std::size(kKeyBindings));

bool keyboardButton(SDLKey key, int* button) {
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.key == key) {
      *button = binding.button;
      return true;
    }
  }
  return false;
}

bool keyboardButtonHeld(const Uint8* keys, int button) {
  if (keys == nullptr) {
    return false;
  }
  // Volume up, for example, counts as held while any of +, = or keypad + is down.
  for (const KeyBinding& binding : kKeyBindings) {
    if (binding.button == button && keys[binding.key] != 0) {
      return true;
    }
  }
  return false;
}
