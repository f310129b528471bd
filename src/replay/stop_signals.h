#pragma once
// While a replay is recorded or played, the signals that would end the program
// on the spot end the game at the end of its frame instead, so that a
// recording gets its end record and an interrupted replay can say so. A signal
// the program was started with ignored (under nohup, say) stays ignored.
//
// Every signal whose default is to end the process is one of three: a crash,
// which the recorder handles itself (it finishes the recording, then lets the
// crash end the program); SIGXFSZ, which the recorder ignores (a write past
// the size limit is a failure to report); or a stop signal, as are all the
// real-time signals.

#include <csignal>

inline constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
inline constexpr int kCrashSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];

inline constexpr int kStopSignals[] = {SIGHUP,    SIGINT,  SIGQUIT,   SIGPIPE, SIGALRM,
                                       SIGTERM,   SIGUSR1, SIGUSR2,   SIGPOLL, SIGPROF,
                                       SIGVTALRM, SIGXCPU, SIGSTKFLT, SIGPWR};

// Takes the signals, unless they are taken already; none noted yet.
void catchStopSignals();

// Gives every signal back the handling it had before.
void releaseStopSignals();

// Whether one of them has come since they were taken.
bool stopSignalled();
