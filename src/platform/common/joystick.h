#pragma once
// Joystick 0, kept in game.joystick: the console's buttons, the desktop's pad.

// Closes it if it is open, and forgets it.
void closeJoystick();
