#pragma once
// The player: a replay's frames fed to the game through the platform layer's
// button seam, in place of the device.

#include <cstdint>

#include "replay/replay_format.h"

// Seeds rand with the replay's seed and feeds its frames to the game in place
// of the device (the button script begins afresh), from the next frame on; the
// game ends after the last one, or at the end of a frame in which a stop
// signal came. The replay is read where it is, so it must outlive the playback.
void startPlayback(const Replay& replay);

// Frames played since the playback began, and whether they are all of them.
uint32_t framesPlayed();
bool playbackComplete();

// Stops the playback; the script stays as it is.
void stopPlayback();
