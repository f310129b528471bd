#pragma once
// How the recorder and the player follow the game: one watcher of the button
// frames tells both as each frame ends, and ends the game there once a stop
// signal has come.

#include "platform/button_watch.h"

// Each does nothing while it is idle.
void recordFrame(const ScriptedFrame& seen);
void playNextFrame();
bool recordingActive();
bool playbackActive();

// Watches the frames while the recorder or the player is busy; once both are
// idle, stops watching and gives the stop signals back.
void followFramesWhileBusy();
