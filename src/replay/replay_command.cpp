#include "replay/replay_command.h"

#include <cstdio>
#include <string>

#include "replay/replay_request.h"
#include "replay/replay_session.h"
#include "replay/state_digest.h"
#include "replay/stop_signals.h"

namespace {

ReplayRequest replayRequest;
Replay requestedReplay;

bool replaying() { return replayRequest.replayPath != nullptr; }

void complain(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

bool prepareReplays(int argc, char** argv) {
  replayRequest = readReplayRequest(argc, argv);
  if (replayRequest.fast && !replaying()) {
    complain("talusfall: --fast needs --replay (see --help)");
    return false;
  }
  std::string reason;
  if (replaying()) {
    catchStopSignals();  // from start-up on, so that a stop always shows
  }
  if (replaying() && !readReplayFile(replayRequest.replayPath, &requestedReplay, &reason)) {
    complain(reason);
    return false;
  }
  if (replayRequest.recordPath != nullptr &&
      !openRecordingFile(replayRequest.recordPath, &reason)) {
    complain(reason);
    return false;
  }
  if (recordingReplacesAFile()) {
    complain(std::string("talusfall: the recording will replace ") + replayRequest.recordPath +
             " once it is whole");
  }
  return true;
}

void abandonReplays() { abandonRecordingFile(); }

void beginReplays(uint32_t startSeed) {
  if (replaying()) {
    startPlayback(requestedReplay);
  }
  if (replayRequest.recordPath != nullptr) {
    startRecording(replaying() ? requestedReplay.seed : startSeed);
  }
}

bool replayRunsUnpaced() { return replaying() && replayRequest.fast; }

int endReplays() {
  int status = 0;
  std::string reason;
  if (replayRequest.recordPath != nullptr && !finishRecording(&reason)) {
    complain(reason);
    status = kReplayFileStatus;
  }
  if (recordingFilledUp()) {
    complain("talusfall: the recording holds as much as a replay may, so the game ended there");
  }
  if (!replaying()) {
    return status;
  }
  const uint32_t frames = framesPlayed();
  // A replay the player stopped early is no fault; one that ran its course
  // elsewhere was recorded by another version of the game.
  const bool complete = playbackComplete();
  const bool diverged = complete && requestedReplay.finalDigest != 0 &&
                        requestedReplay.finalDigest != gameStateDigest();
  stopPlayback();
  if (replayRequest.fast) {
    std::printf("%s\n", finalStateLine(frames).c_str());
    std::fflush(stdout);  // before any complaint on stderr
  }
  // Unpaced, nobody watches to stop it: a fast replay cut short misleads.
  if (replayRequest.fast && !complete) {
    complain(std::string("talusfall: replay ") + replayRequest.replayPath + " stopped after " +
             std::to_string(frames) + " of its " + std::to_string(requestedReplay.frameCount) +
             " frames");
    return status != 0 ? status : kReplayStoppedEarlyStatus;
  }
  if (diverged) {
    complain(std::string("talusfall: replay ") + replayRequest.replayPath +
             " ended in another state than when it was recorded");
    return kReplayDivergedStatus;
  }
  return status;
}
