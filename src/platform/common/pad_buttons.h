#pragma once
// A gamepad's part in the buttons, on the desktop and in the browser: what
// its events have left held, and the console button each of them presses.

#include <SDL.h>

// The part of the pad (a PadButton, pad_map.h) that the device numbers so,
// or -1 for none the game uses: each device has its own numbering.
int padButtonAt(int deviceButton);

// Nothing held.
void resetPad();

// Takes in one event; true, with the console button, when it is a pad button,
// stick or hat newly pressed. A hat moved to a diagonal presses the first of
// its two directions; the other counts as held.
bool padEventPress(const SDL_Event& event, int* button);

// Asks the open pad how it stands, for changes that came with no event
// (sdl12-compat's game-controller layout sends none for some pads): true, with
// the console button, for the first one that presses a button. Called once the
// event queue is empty, until it gives nothing.
bool padPolledPress(SDL_Joystick* joystick, int* button);

// Whether anything on the pad standing in for the button is held.
bool padButtonHeld(int button);
