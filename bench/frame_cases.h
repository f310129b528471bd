#pragma once
// The frames the benchmarks measure. Each case starts from a fixed state that is
// put back before every frame, so the thousandth frame costs what the first did.

#include <vector>

struct FrameCase {
  const char* name;
  void (*setUp)();  // builds the case's state on the opened game, then keeps it
  void (*draw)();   // the frame's own work, up to the flip
  bool presents;    // whether the frame ends with the flip
};

// One whole frame of the case: its own work, then the flip if it has one.
void runCaseFrame(const FrameCase& frameCase);

// Starts the game headless as the real start-up does (dummy video and audio);
// buttons come from the script. False when it cannot run (data/ missing).
bool openBenchGame();
void closeBenchGame();

// Every case, the floor first.
const std::vector<FrameCase>& frameCases();

// The case of that name, or null.
const FrameCase* findFrameCase(const char* name);

// Puts back the state the last setUp kept.
void restoreCaseState();

// The busiest play frame over this many landed rocks (0 to 400), for the rock
// curve and the rules benchmarks.
void setUpBusiestPlay(int landedRocks);

// The counts of landed rocks the rock curve is measured at.
constexpr int kRockCurvePoints[] = {0, 50, 100, 200, 400};
