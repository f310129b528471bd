#pragma once
// A recording kept in memory, for a device with no files to write to (the
// page): the same replay format, the replay encoder's bytes appended as it
// makes them, and at any moment between frames a whole replay of the game so
// far, sealed with the state it has reached.

#include <cstdint>
#include <vector>

// Records every frame from now on. After each frame has been recorded,
// afterFrame (unless null) is called: the moment a whole replay can be taken.
// Once the replay is as long as a replay may be, the game ends at that frame.
void startMemoryRecording(uint32_t seed, void (*afterFrame)());

// The replay of every frame recorded so far, its end record sealed with the
// state the game is in now; empty when nothing is being recorded.
std::vector<uint8_t> memoryReplaySoFar();

// Stops recording; what was recorded is kept until the next start.
void stopMemoryRecording();

// Whether the recording ended the game because it could hold no more.
bool memoryRecordingFilledUp();
