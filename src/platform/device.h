#pragma once
// What each device provides to the button layer; one implementation per
// platform directory.

#include <SDL.h>

bool openDevice();
void closeDevice();
int deviceButtonHeld(int button);

// The console button that an event presses, if it presses one.
bool deviceButtonPress(const SDL_Event& event, int* button);
