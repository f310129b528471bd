#pragma once
// What the command line asks of a run's replays: --record FILE, --replay FILE
// and --fast, on a device that records replays (the desktop); elsewhere
// nothing.

struct ReplayRequest {
  const char* recordPath = nullptr;
  const char* replayPath = nullptr;
  bool fast = false;  // a replay without pacing
};

// The request in argv[1..]: the word after --record or --replay is its FILE,
// whatever it says. The device's own scan has already refused an option
// without its FILE.
ReplayRequest readReplayRequest(int argc, char** argv);
