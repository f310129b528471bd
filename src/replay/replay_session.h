#pragma once
// Recording a run of the game into a replay, and playing one back, through the
// platform layer's button seam: the recorder writes down what the game saw of
// the buttons in every frame, the player feeds it back in place of the device.

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_format.h"

// Creates the file the next recording goes into. False, with one line saying
// why, when it cannot be written.
bool openRecordingFile(const char* path, std::string* reason);

// Removes the file again when the game never started.
void abandonRecordingFile();

// Records every frame from now on: into the file opened, written out as it
// goes (a second of play at most is held back), else into memory. While a file
// is recorded, SIGTERM, SIGINT and SIGHUP end the game at the end of the frame,
// so that the file gets its end record; a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) writes the end record, with the final state unknown, before it ends
// the program.
void startRecording(uint32_t seed);

// Writes the end record with the digest of the game state as it is now, and
// stops. False, with one line saying why, when the file could not be written
// whole; true when nothing is being recorded.
bool finishRecording(std::string* reason = nullptr);

// Everything a memory recording has written so far.
const std::vector<uint8_t>& recordedBytes();

// Reads a whole replay file. False, with one line naming the file and saying
// what is wrong with it, when it cannot be read or is not a complete replay.
bool readReplayFile(const char* path, Replay* replay, std::string* reason);

// Seeds rand with the replay's seed and feeds its frames to the game in place
// of the device (the button script begins afresh), from the next frame on; the
// game ends after the last one.
void startPlayback(const Replay& replay);

// Frames played since the playback began, and whether they are all of them.
uint32_t framesPlayed();
bool playbackComplete();

// Stops the playback; the script stays as it is.
void stopPlayback();

// The state a run ended in, on one line: frames, screen, level, lives, score
// and the high-score table.
std::string finalStateLine(uint32_t frames);
