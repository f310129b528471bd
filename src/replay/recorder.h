#pragma once
// The recorder: what the game saw of the buttons in every frame, written
// down through the platform layer's button seam, into a file beside the one
// asked for (renamed over it once whole). memory_recording.h keeps one in
// memory instead.

#include <cstdint>
#include <string>

// Creates the new file the next recording goes into, beside path: path itself
// is left as it is until the recording is whole. From now on the signals that
// would end the program end the game at the end of a frame (see
// stop_signals.h), SIGXFSZ is ignored (a write past `ulimit -f` fails and is
// reported), and a crash finishes the recording before it ends the program.
// False, with one line saying why, when nothing can be written there or path
// is a file the recording must not replace (recording_file.h says which).
bool openRecordingFile(const char* path, std::string* reason);

// Whether a file of that name is there already, which the recording replaces.
bool recordingReplacesAFile();

// Removes the new file again when the game never started; path is as it was.
void abandonRecordingFile();

// Records every frame from now on into the file opened, written out as it
// goes (a second of play at most is held back); nothing without one. Once the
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

