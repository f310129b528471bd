#pragma once
// What the command line's --record FILE, --replay FILE and --fast do to a run
// of the program. The page, which has no command line, does the same steps
// its own way (platform/web/page_replays.cpp).

#include <cstdint>

#include "platform/exit_statuses.h"

// What a recording that ended the game because it could hold no more says,
// after the report prefix.
constexpr const char* kRecordingFilledUpReport =
    "the recording holds as much as a replay may, so the game ended there";

// Before anything opens: reads what the command line asks of the replays, the
// replay asked for, and creates the new file to record into, saying on
// standard error when it will replace a file. False, with one line on standard
// error, when either file cannot be, or --fast comes without --replay. From
// here to the end of endReplays (or abandonReplays) SIGXFSZ is ignored, so that
// a write past `ulimit -f` fails and is reported rather than ending the program.
bool prepareReplays(int argc, char** argv);

// Start-up failed: the new file goes again; the one asked for is as it was.
void abandonReplays();

// Once start-up has seeded rand with startSeed: the recording begins (with the
// replay's seed when one plays), the replay feeds its frames.
void beginReplays(uint32_t startSeed);

// Whether the frames run as fast as the machine goes (a replay with --fast)
// rather than paced.
bool replayRunsUnpaced();

// After the last frame: ends the recording, checks that a replay that played
// to its end reached the recorded state, and after --fast prints the final
// state on standard output, saying on standard error when it stopped before
// its end or that line could not be written. Gives the exit status, 0 when all
// went well.
int endReplays();
