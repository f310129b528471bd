// What the page does with replays, where the desktop reads its command line:
// every game is recorded in memory, for the page to save or share, and a
// replay the page was given (by a link or a file) plays instead, read by the
// same code and within the same bounds as a replay file on the desktop.

#include <cstdio>
#include <string>
#include <utility>

#include "platform/device.h"
#include "platform/web/page.h"
#include "replay/final_state.h"
#include "replay/memory_recording.h"
#include "replay/player.h"
#include "replay/replay_command.h"
#include "replay/state_digest.h"
#include "shell/game_state.h"

namespace {

bool replaying = false;
Replay givenReplay;
bool pauseShown = false;

void handReplayToPage(bool final) {
  const std::vector<uint8_t> bytes = memoryReplaySoFar();
  pageTakeReplay(bytes.data(), static_cast<int32_t>(bytes.size()), final);
}

// Between two recorded frames: the page learns when the pause screen comes
// and goes (it offers the replay there), and gets the replay it asked for.
void afterRecordedFrame() {
  const bool paused = game.screenState == Paused;
  if (paused != pauseShown) {
    pauseShown = paused;
    pageShowsPause(paused);
  }
  if (pageWantsReplay()) {
    handReplayToPage(false);
  }
}

// The replay the page was given, if any; false, with the page told why, when
// it is no replay this game plays.
bool readGivenReplay() {
  const int32_t size = pageGivenReplaySize();
  if (size < 0) {
    return false;
  }
  std::string reason;
  if (static_cast<size_t>(size) > kMostReplayBytes) {
    reason = "is too large to be a replay";
  } else {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    pageCopyGivenReplay(bytes.data());
    if (decodeReplay(std::move(bytes), &givenReplay, &reason)) {
      return true;
    }
  }
  pageRefusesReplay(("This replay " + reason + ".").c_str());
  return false;
}

}  // namespace

bool prepareReplays(int /*argc*/, char** /*argv*/) {
  replaying = readGivenReplay();
  return true;  // a replay refused leaves a game to play
}

void abandonReplays() {}

void beginReplays(uint32_t startSeed) {
  if (replaying) {
    startPlayback(givenReplay);
    pageWatchesReplay(givenReplay.frameCount);
  } else {
    startMemoryRecording(startSeed, afterRecordedFrame);
  }
}

bool replayRunsUnpaced() { return replaying && pageGivenReplayFast(); }

int endReplays() {
  if (!replaying) {
    handReplayToPage(true);
    stopMemoryRecording();
    if (memoryRecordingFilledUp()) {
      std::fprintf(stderr, "%s%s\n", kReportPrefix, kRecordingFilledUpReport);
    }
    return 0;
  }
  const uint32_t frames = framesPlayed();
  const bool complete = playbackComplete();
  const uint64_t reached = gameStateDigest();
  stopPlayback();
  const std::string line = finalStateLine(frames);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  const int sealed = givenReplay.finalDigest == 0 ? -1 : givenReplay.finalDigest == reached ? 1 : 0;
  pageReplayEnded(complete, sealed, frames, givenReplay.frameCount, line.c_str());
  return 0;
}
