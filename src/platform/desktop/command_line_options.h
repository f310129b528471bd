#pragma once
// The desktop's command line: one table of options, each with its help text,
// and the scan that acts on them. A word that no option claims ends the
// program as a usage error.

#include <vector>

#include "platform/exit_statuses.h"

struct CommandLineOption {
  const char* word;          // as typed, e.g. "--help"
  const char* argumentName;  // the word after it that the option takes, or nullptr
  const char* help;
  // Acts on the option (nullptr for the words the shell and the replays read
  // themselves). True when the option has done the program's whole work and
  // the program ends.
  bool (*act)(const char* argument);
};

extern const std::vector<CommandLineOption> kDesktopOptions;

// Acts on every option of the table found in argv[1..], in order. True when
// the program ends now with *exitStatus: an option said so, or a word is no
// option or one lacks its argument (one line on stderr, kUsageErrorStatus).
bool runCommandLineOptions(const std::vector<CommandLineOption>& options, int argc, char** argv,
                           int* exitStatus);
