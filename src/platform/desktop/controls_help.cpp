/*
 * Prints the table of controls by joining the list of button uses below with the keyboard and pad
 * binding tables. For each button, printControls has keysFor and padFor gather the labels of the
 * bindings that name it, so a changed binding shows up without an edit here. A new button needs
 * its own row in kButtonUses to be listed.
 */
#include "platform/desktop/controls_help.h"

#include <string>

#include "platform/buttons.h"
#include "platform/common/keyboard_map.h"
#include "platform/common/pad_map.h"

namespace {

struct ButtonUse {
  int button;
  const char* name;
  const char* use;
};

constexpr ButtonUse kButtonUses[] = {
    {ButtonUp, "Up", "menu: highlight up"},
    {ButtonLeft, "Left", "walk left"},
    {ButtonDown, "Down", "menu: highlight down"},
    {ButtonRight, "Right", "walk right"},
    {ButtonStart, "Start", "pause, resume"},
    {ButtonSelect, "Select", "paused: to the menu"},
    {ButtonA, "A", "jump; intro, menu: choose"},
    {ButtonB, "B", "the same as A"},
    {ButtonX, "X", "the same as A"},
    {ButtonY, "Y", "the same as A"},
    {ButtonVolumeUp, "Volume up", "louder"},
    {ButtonVolumeDown, "Volume down", "softer"},
};

// The comma goes in only before a second or later label, so one label stands alone and none leaves
// an empty string.
void addLabel(std::string& labels, const char* label) {
  labels += (labels.empty() ? "" : ", ") + std::string(label);
}

std::string keysFor(int button) {
  std::string keys;
  for (int i = 0; i < kKeyBindingCount; ++i) {
    if (kKeyBindings[i].button == button) {
      addLabel(keys, kKeyBindings[i].keyLabel);
    }
  }
  return keys;
}

// A button can be bound in both pad tables; its pad button labels come first, then its direction
// labels.
std::string padFor(int button) {
  std::string pad;
  for (int i = 0; i < kPadButtonBindingCount; ++i) {
    if (kPadButtonBindings[i].button == button) {
      addLabel(pad, kPadButtonBindings[i].label);
    }
  }
  for (int i = 0; i < kPadDirectionBindingCount; ++i) {
    if (kPadDirectionBindings[i].button == button) {
      addLabel(pad, kPadDirectionBindings[i].label);
    }
  }
  return pad;
}

}  // namespace

void printControls(std::FILE* out) {
  std::fprintf(out, "Controls:\n  %-11s %-15s %-25s %s\n", "Button", "Keyboard", "Pad", "Does");
  for (const ButtonUse& use : kButtonUses) {
    // The strings made here live until the call ends, so their c_str() pointers stay good while it
    // prints. A button with no binding gets a blank column.
    std::fprintf(out, "  %-11s %-15s %-25s %s\n", use.name, keysFor(use.button).c_str(),
                 padFor(use.button).c_str(), use.use);
  }
  std::fprintf(out,
               "The pad's stick is its left stick; face buttons by where they sit (south is A\n"
               "on an Xbox pad). Alt+Enter or F11 switches between window and full screen.\n"
               "Closing the window ends the game; losing its focus pauses a game in play.\n");
}
