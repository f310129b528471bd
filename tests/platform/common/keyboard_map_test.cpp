// The key table itself, as every keyboard platform shares it.

#include "platform/common/keyboard_map.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/buttons.h"

namespace {

TEST(KeyboardMap, AnyKeyBoundToAButtonHoldsItAndNoOtherKeyDoes) {
  // Indexed by SDLKey like the array from SDL_GetKeyState, and zeroed, so no key starts out held.
  std::array<Uint8, SDLK_LAST> keys{};
  EXPECT_FALSE(keyboardButtonHeld(keys.data(), ButtonStart));
  keys[SDLK_p] = 1;  // the second of Start's two keys
  EXPECT_TRUE(keyboardButtonHeld(keys.data(), ButtonStart));
  EXPECT_FALSE(keyboardButtonHeld(keys.data(), ButtonSelect));
  keys[SDLK_p] = 0;
  // No binding names q, so a held q must leave all the buttons up, not just Start.
  keys[SDLK_q] = 1;
  for (int button = 0; button < ButtonCount; ++button) {
    EXPECT_FALSE(keyboardButtonHeld(keys.data(), button)) << button;
  }
  // With no key state at all, nothing counts as held.
  EXPECT_FALSE(keyboardButtonHeld(nullptr, ButtonStart));
}

TEST(KeyboardMap, EveryBindingHasALabelAndARealButton) {
  for (int i = 0; i < kKeyBindingCount; ++i) {
    const KeyBinding& binding = kKeyBindings[i];
    EXPECT_NE(binding.keyLabel[0], '\0') << i;
    EXPECT_TRUE(binding.button >= 0 && binding.button < ButtonCount) << i;
    // No button has the number -1, so a lookup that fails shows below that it left its output
    // untouched.
    int button = -1;
    ASSERT_TRUE(keyboardButton(binding.key, &button)) << binding.keyLabel;
    EXPECT_EQ(button, binding.button) << binding.keyLabel;
  }
  int button = -1;
  EXPECT_FALSE(keyboardButton(SDLK_F1, &button));
  EXPECT_EQ(button, -1);
}

}  // namespace
