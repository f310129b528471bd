#pragma once
// Every word of the command line, typed once: the shell reads the two that the
// console's launcher may pass, the replays read theirs, and the desktop's
// table of options (the one --help and the man page test read) names them all.

// Recorded wherever they stand, the program's own name included.
constexpr const char* kFullscreenWord = "-fullscreen";
constexpr const char* kScanlinesWord = "-scanlines";

constexpr const char* kHelpWord = "--help";
constexpr const char* kVersionWord = "--version";

// Each takes the word after it as its FILE.
constexpr const char* kRecordWord = "--record";
constexpr const char* kReplayWord = "--replay";
constexpr const char* kFastWord = "--fast";
