/*
 * Looks up each word of the desktop's command line in one table, which also supplies the option
 * lines of the printed help. runDeviceOptions passes that table to the scan, which takes the
 * following word where an option needs one and calls the option's function if it has one. A
 * function that returns true ends the scan with the success status; an unknown word or a missing
 * argument ends it through usageError. Words without a function are only checked and passed over.
 */
#include "platform/desktop/command_line_options.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/command_words.h"
#include "platform/desktop/controls_help.h"
#include "platform/device.h"

namespace {

bool printHelp(const char*) {
  std::printf("Usage: talusfall [OPTION]...\n");
  std::printf("Climb the piles of falling rocks to the exit door.\n\nOptions:\n");
  for (const CommandLineOption& option : kDesktopOptions) {
    char words[64];
    // Word and argument name are joined first so that they pad as one column: "--record FILE"
    // fills 13 of the 18 places. A longer pair would push its help text to the right.
    std::snprintf(words, sizeof words, "%s%s%s", option.word, option.argumentName ? " " : "",
                  option.argumentName ? option.argumentName : "");
    std::printf("  %-18s %s\n", words, option.help);
  }
  std::printf("\n");
  std::printf(
      "A recording goes into a new file beside FILE and replaces FILE only once it is\n"
      "whole: until then, and if the game cannot start, an older FILE stays as it was.\n"
      "SIGTERM, SIGINT, SIGHUP and the other signals that would end the game end it\n"
      "at the end of a frame, the recording whole; a crash keeps it up to the crash.\n\n");
  std::printf(
      "Exit status: %d when all went well, %d when no window could be opened, %d for an\n"
      "unknown word, a replay that cannot be read, a recording or %s final state\n"
      "not written whole, %d when a replay ends in another state than it was recorded\n"
      "in, %d when a %s replay stopped before its end (a signal, say); a failed\n"
      "write's %d outranks %d and %d.\n\n",
      kSuccessStatus, kStartUpFailedStatus, kUsageErrorStatus, kFastWord, kReplayDivergedStatus,
      kReplayStoppedEarlyStatus, kFastWord, kReplayFileStatus, kReplayDivergedStatus,
      kReplayStoppedEarlyStatus);
  printControls(stdout);
  return true;
}

bool printVersion(const char*) {
  std::printf("talusfall %s\n", TALUSFALL_VERSION);
  return true;
}

// One line on stderr naming what is wrong; the program ends with the status
// of a malformed command line.
__attribute__((format(printf, 2, 3))) bool usageError(int* exitStatus, const char* format, ...) {
  std::fprintf(stderr, "%s", kReportPrefix);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fprintf(stderr, " (see %s)\n", kHelpWord);
  *exitStatus = kUsageErrorStatus;
  // True here means that the program ends, not that it succeeded, so the scan can return this
  // result directly.
  return true;
}

// Only a whole word matches, so "--record=FILE" is unknown. The result points into the table and
// lasts only as long as the table's elements stay in place.
const CommandLineOption* findOption(const std::vector<CommandLineOption>& options,
                                    const char* word) {
  for (const CommandLineOption& option : options) {
    if (std::strcmp(option.word, word) == 0) {
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

const std::vector<CommandLineOption> kDesktopOptions = {
    {kFullscreenWord, nullptr, "open full screen", nullptr},
    {kScanlinesWord, nullptr, "accepted for the console's launcher; changes nothing", nullptr},
    {kHelpWord, nullptr, "show this help and exit", printHelp},
    {kVersionWord, nullptr, "show the version and exit", printVersion},
    {kRecordWord, "FILE", "record the game into FILE, to replay or attach to a bug report",
     nullptr},
    {kReplayWord, "FILE", "play back the game recorded in FILE; Escape ends it", nullptr},
    {kFastWord, nullptr, "with --replay: no pacing, then print the final state", nullptr},
};

bool runCommandLineOptions(const std::vector<CommandLineOption>& options, int argc, char** argv,
                           int* exitStatus) {
  for (int i = 1; i < argc; ++i) {
    const CommandLineOption* option = findOption(options, argv[i]);
    if (option == nullptr) {
      return usageError(exitStatus, "unknown option %s", argv[i]);
    }
    const char* argument = nullptr;
    if (option->argumentName != nullptr) {
      // With argc 2 and the option at i = 1, i + 1 is 2 and no word is left to take.
      if (i + 1 >= argc) {
        return usageError(exitStatus, "%s needs %s", option->word, option->argumentName);
      }
      // Stepping i keeps the argument from being looked up as an option itself. Its look is not
      // checked: a FILE that begins with dashes is taken as it is.
      argument = argv[++i];
    }
    // Order decides: help before an unknown word prints the help and ends, while the unknown word
    // first is an error.
    if (option->act != nullptr && option->act(argument)) {
      *exitStatus = kSuccessStatus;
      return true;
    }
  }
  return false;
}

bool runDeviceOptions(int argc, char** argv, int* exitStatus) {
  return runCommandLineOptions(kDesktopOptions, argc, argv, exitStatus);
}
