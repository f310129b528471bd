#pragma once
// How the recorders (to a file, in memory) and the player follow the game: one
// watcher of the button frames tells each as each frame ends, and ends the game there once a stop
// signal has come.

#include "platform/button_watch.h"

// Each does nothing while it is idle.
void recordFrame(const ScriptedFrame& seen);
void recordFrameInMemory(const ScriptedFrame& seen);
void playNextFrame();
bool recordingActive();
bool memoryRecordingActive();
bool playbackActive();

// Watches the frames while a recorder or the player is busy; once all are
// idle, stops watching and gives the stop signals back.
void followFramesWhileBusy();
