#pragma once
// How the recorders (to a file, in memory) and the player follow the game: one
// watcher of the button frames tells each of them, as each frame ends, what it
// asked to be told, and ends the game there once a stop signal has come.

#include "platform/button_watch.h"

// The recorders' turns come first, so that they write down the frame that a
// stop signal ends; the player then hands the game the frame to come.
enum FrameFollower { RecorderFollows, MemoryRecorderFollows, PlayerFollows, FrameFollowerCount };

using FrameEndHandler = void (*)(const ButtonFrame& seen);

// Has the follower told at each frame's end from now on, or no more when
// onFrameEnd is null. The frames are watched while any follower is; once none
// is, the watch stops and the stop signals are given back.
void followFrames(FrameFollower follower, FrameEndHandler onFrameEnd);
