#pragma once
// What each device provides to the button layer; one implementation per
// platform directory.

#include <SDL.h>

// Settings the device's SDL layer reads at SDL_Init; called just before it.
void prepareDevice();

bool openDevice();
void closeDevice();
int deviceButtonHeld(int button);

// The console button that an event presses, if it presses one.
bool deviceButtonPress(const SDL_Event& event, int* button);

// A press the device reports other than by an event, asked for once the event
// queue is empty and until there is none.
bool devicePolledPress(int* button);

// Whether the event asks a replay that stands in for the buttons to stop
// (beside the quit request, which ends any game).
bool deviceAsksToStop(const SDL_Event& event);
