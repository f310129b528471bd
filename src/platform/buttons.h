#pragma once
// The only way the game reads its buttons. Every device reports the console's
// button numbers: on the GP2X they are joystick 0's own, on the desktop and
// in the browser the keyboard (and a pad, if one is plugged in) stands in for
// them, and in the browser the touch buttons too.

enum Button : int {
  ButtonUp = 0,
  ButtonLeft = 2,
  ButtonDown = 4,
  ButtonRight = 6,
  ButtonStart = 8,
  ButtonSelect = 9,
  ButtonA = 12,  // the four face buttons, 12 to 15
  ButtonB = 13,
  ButtonX = 14,
  ButtonY = 15,
  ButtonVolumeUp = 16,
  ButtonVolumeDown = 17,
  ButtonCount = 18
};

inline bool isFaceButton(int button) { return button >= ButtonA && button <= ButtonY; }

// Opens the device the buttons come from. False when the game cannot run
// without it (the console's joystick 0).
bool openButtons();
void closeButtons();

// 1 while the button is held in this frame, else 0.
int buttonHeld(int button);

// Takes pending events off the queue until one is a button press, and gives
// its number; false once the queue is empty. Everything else is discarded.
bool nextButtonPress(int* button);

// Empties the event queue.
void discardPendingEvents();

// Called once a frame has been shown: a watcher is told what the frame saw,
// and scripted buttons move on to the next frame.
void endButtonFrame();
