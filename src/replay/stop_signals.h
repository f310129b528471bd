#pragma once
// While a replay is recorded or played, the signals that would end the program
// on the spot end the game at the end of its frame instead, so that a
// recording gets its end record and an interrupted replay can say so. A signal
// the program was started with ignored (under nohup, say) stays ignored.

// Takes the signals, unless they are taken already; none noted yet.
void catchStopSignals();

// Gives every signal back the handling it had before.
void releaseStopSignals();

// Whether one of them has come since they were taken.
bool stopSignalled();
