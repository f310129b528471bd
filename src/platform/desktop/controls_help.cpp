#include "platform/desktop/controls_help.h"

#include <string>

#include "platform/buttons.h"
#include "platform/desktop/keyboard_map.h"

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
    {ButtonSelect, "Select", "paused: back to the menu"},
    {ButtonA, "A", "jump; intro and menu: go on"},
    {ButtonB, "B", "the same as A"},
    {ButtonX, "X", "the same as A"},
    {ButtonY, "Y", "the same as A"},
    {ButtonVolumeUp, "Volume up", "louder"},
    {ButtonVolumeDown, "Volume down", "softer"},
};

std::string keysFor(int button) {
  std::string keys;
  for (int i = 0; i < kKeyBindingCount; ++i) {
    if (kKeyBindings[i].button == button) {
      keys += (keys.empty() ? "" : ", ") + std::string(kKeyBindings[i].keyLabel);
    }
  }
  return keys;
}

}  // namespace

void printControls(std::FILE* out) {
  std::fprintf(out, "Controls:\n  %-12s %-22s %s\n", "Button", "Keyboard", "Does");
  for (const ButtonUse& use : kButtonUses) {
    std::fprintf(out, "  %-12s %-22s %s\n", use.name, keysFor(use.button).c_str(), use.use);
  }
  std::fprintf(out, "Closing the window ends the game.\n");
}
