#pragma once
// Options a device understands beyond the two words every device records
// ("-fullscreen", "-scanlines"): on the desktop --help, --version and the
// replay options, on the console none.

// What the desktop's --record FILE, --replay FILE and --fast ask of the run;
// on the console nothing.
struct ReplayRequest {
  const char* recordPath = nullptr;
  const char* replayPath = nullptr;
  bool fast = false;  // a replay without pacing
};

extern ReplayRequest replayRequest;

// True when an option has done the program's whole work (printed the help,
// say): the program then ends with *exitStatus before opening anything.
bool runDeviceOptions(int argc, char** argv, int* exitStatus);
