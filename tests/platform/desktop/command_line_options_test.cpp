// The desktop's own options: --help and --version end the program before
// anything opens, and so does a word that is no option.

#include "platform/desktop/command_line_options.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/lifecycle.h"
#include "support/child_process.h"
#include "support/whole_game.h"

namespace {

// The pointers lead into the strings of words, so words must outlive the result and stay
// unchanged. The closing null is not counted in argc, just as main receives it: callers pass
// words.size().
std::vector<char*> argvOf(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) {
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  return argv;
}

TEST(DesktopOptions, HelpListsUsageOptionsAndEveryControlWithoutOpeningAnything) {
  // -scanlines is passed over, --help prints and ends the program, and --version behind it is
  // never reached.
  const ChildResult child = runProgramInChild({"talusfall", "-scanlines", "--help", "--version"});
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
  for (const char* expected :
       {"Usage: talusfall [OPTION]...", "-fullscreen", "--version", "--record FILE",
        "--replay FILE", "--fast", "Volume down", "Up arrow", "Escape, P", "keypad -",
        "D-pad down, stick down", "south face", "left shoulder", "Alt+Enter", "F11"}) {
    EXPECT_NE(child.output.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(child.output.find("talusfall 1"), std::string::npos) << "only the first option acts";
}

TEST(DesktopOptions, VersionPrintsTheVersionAlone) {
  const ChildResult child = runProgramInChild({"talusfall", "--version"});
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 0);
  // Compares the whole output, so a stray line from anything that opened would fail here too.
  EXPECT_EQ(child.output, std::string("talusfall ") + TALUSFALL_VERSION + "\n");
}

TEST(DesktopOptions, TheProgramNameAndTheOptionsTheShellRecordsLeaveTheProgramToRun) {
  const std::vector<std::vector<std::string>> cases = {
      {"talusfall"},
      {"--bogus"},  // the program's own name is no option
      {"talusfall", "-fullscreen", "-scanlines", "-fullscreen"},
  };
  // Copied on purpose: argvOf needs strings it can point into as writable, and the cases are
  // const.
  for (std::vector<std::string> words : cases) {
    std::vector<char*> argv = argvOf(words);
    // A false return means that the program should run on, and then the status must not be
    // written: -1 has to survive.
    int status = -1;
    EXPECT_FALSE(runCommandLineOptions(kDesktopOptions, static_cast<int>(words.size()), argv.data(),
                                       &status))
        << words.back();
    EXPECT_EQ(status, -1);
  }
}

// One line naming the word and --help, and the status of a usage error,
// before anything opens.
TEST(DesktopOptions, AnUnknownWordOrFastWithoutAReplayIsAUsageError) {
  struct Case {
    std::vector<std::string> words;
    const char* message;
  };
  // Words must match exactly, in case, dashes and length: -fullscreen is an option while
  // --fullscreen is not. The first bad word decides, so --bogus is reported although --help
  // follows it. Having --record does not satisfy --fast, which asks for --replay.
  const Case cases[] = {
      {{"talusfall", "--fullscreen"}, "talusfall: unknown option --fullscreen (see --help)\n"},
      {{"talusfall", "-h"}, "talusfall: unknown option -h (see --help)\n"},
      {{"talusfall", "-fullscreen", "--bogus", "--help"},
       "talusfall: unknown option --bogus (see --help)\n"},
      {{"talusfall", "--HELP"}, "talusfall: unknown option --HELP (see --help)\n"},
      {{"talusfall", "--help=1"}, "talusfall: unknown option --help=1 (see --help)\n"},
      {{"talusfall", "help"}, "talusfall: unknown option help (see --help)\n"},
      {{"talusfall", "--fast"}, "talusfall: --fast needs --replay (see --help)\n"},
      {{"talusfall", "--fast", "--record", "game.replay"},
       "talusfall: --fast needs --replay (see --help)\n"},
  };
  for (const Case& c : cases) {
    const ChildResult child = runProgramInChild(c.words);
    ASSERT_TRUE(child.exited) << c.words.back();
    EXPECT_EQ(child.status, kUsageErrorStatus) << c.words.back();
    EXPECT_EQ(child.output, c.message);
  }
}

// Where record leaves the word it was handed, for the test to read after the call.
std::string recorded;
bool record(const char* argument) {
  recorded = argument;
  return false;
}

TEST(DesktopOptions, AnOptionTakesTheWordAfterItAndEndsTheProgramWhenItIsMissing) {
  const std::vector<CommandLineOption> options = {{"--record", "FILE", "keep the run", record}};
  std::vector<std::string> words = {"talusfall", "--record", "--help"};
  std::vector<char*> argv = argvOf(words);
  int status = -1;
  // With three words, --help is taken as the FILE of --record. Were it read as an option as well,
  // it would be unknown to this table of one and end in a usage error.
  EXPECT_FALSE(runCommandLineOptions(options, 3, argv.data(), &status));
  EXPECT_EQ(recorded, "--help");

  // The same argv, but a count of two: --help still lies behind the last counted word and must not
  // be taken for FILE. The run is in a child so that its output can be caught, and 50 stands for a
  // false return, which could not be mistaken for the expected 2.
  const ChildResult child = runInChild([&] {
    int childStatus = -1;
    return runCommandLineOptions(options, 2, argv.data(), &childStatus) ? childStatus : 50;
  });
  ASSERT_TRUE(child.exited);
  EXPECT_EQ(child.status, 2);  // a usage error, as shells and getopt programs have it
  EXPECT_EQ(child.output, "talusfall: --record needs FILE (see --help)\n");
}

}  // namespace
