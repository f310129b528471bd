#pragma once
// Every status the program ends with, in one place: --help states them from
// here, and docs/replays.md tells what leads to each.

// All went well: EXIT chosen, an option such as --help done, a replay played
// to the state it was recorded in. A console start-up that fails ends so too,
// in silence.
constexpr int kSuccessStatus = 0;

// Start-up failed where the device says why (no window could be opened), or
// the console's launcher could not be started.
constexpr int kStartUpFailedStatus = 1;

// A malformed command line: a word no option claims, or an option without the
// word it takes.
constexpr int kUsageErrorStatus = 2;

// A replay file cannot be read, is no complete replay, or cannot be written;
// a --fast final state cannot be written; --fast came without a replay. It
// outranks the two below, which never meet: what a replay led to says little
// when a write failed.
constexpr int kReplayFileStatus = 2;

// A replay ended in another state than its recording did.
constexpr int kReplayDivergedStatus = 3;

// A --fast replay stopped before its last frame (a signal interrupted it,
// say): the state it prints is not where the replay leads.
constexpr int kReplayStoppedEarlyStatus = 4;
