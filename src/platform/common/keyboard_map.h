#pragma once
// Which key stands in for which console button. Only the table and its
// lookups: no window, no joystick, so every keyboard platform can share it.

#include <SDL.h>

struct KeyBinding {
  SDLKey key;
  int button;            // the console's button number (platform/buttons.h)
  const char* keyLabel;  // how the key is named to the player
};

// Every binding, in the order the controls are listed to the player.
extern const KeyBinding kKeyBindings[];
extern const int kKeyBindingCount;

// The console button the key stands in for, if any.
bool keyboardButton(SDLKey key, int* button);

// Whether any key bound to the button is down in a key-state array as
// SDL_GetKeyState gives it.
bool keyboardButtonHeld(const Uint8* keys, int button);
