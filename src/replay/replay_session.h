#pragma once
// Recording a run of the game into a replay, and playing one back, through the
// platform layer's button seam: the recorder writes down what the game saw of
// the buttons in every frame, the player feeds it back in place of the device.
// One job to a file: recorder.cpp, player.cpp, replay_file.cpp (reading) and
// final_state.cpp, with recording_file.cpp (where a recording is written),
// stop_signals.cpp and frame_watch.cpp beneath them.

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_format.h"

// Creates the new file the next recording goes into, beside path: path itself
// is left as it is until the recording is whole. From now on the signals that
// would end the program end the game at the end of a frame (see
// stop_signals.h), SIGXFSZ is ignored (a write past `ulimit -f` fails and is
// reported), and a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS,
// SIGTRAP) finishes the recording before it ends the program. False, with
// one line saying why, when nothing can be written there or path is a file
// the recording must not replace (recording_file.h says which).
bool openRecordingFile(const char* path, std::string* reason);

// Whether a file of that name is there already, which the recording replaces.
bool recordingReplacesAFile();

// Removes the new file again when the game never started; path is as it was.
void abandonRecordingFile();

// Records every frame from now on: into the file opened, written out as it
// goes (a second of play at most is held back), else into memory. Once the
// replay is as long as a replay may be, the game ends at that frame.
void startRecording(uint32_t seed);

// Writes the end record with the digest of the game state as it is now, and
// stops; a whole file then takes the name asked for, replacing what was
// there, and one that is not whole is removed. False, with one line saying
// why, when the file could not be written whole or named; true when nothing is
// being recorded.
bool finishRecording(std::string* reason = nullptr);

// Whether the recording ended the game because it could hold no more.
bool recordingFilledUp();

// Everything a memory recording has written so far.
const std::vector<uint8_t>& recordedBytes();

// Reads a whole replay file. False, with one line naming the file and saying
// what is wrong with it, when it cannot be read or is not a complete replay.
bool readReplayFile(const char* path, Replay* replay, std::string* reason);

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

// The state a run ended in, on one line: frames, screen, level, lives, score
// and the high-score table.
std::string finalStateLine(uint32_t frames);
