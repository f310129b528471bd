#include "replay/replay_command.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/command_words.h"
#include "platform/device.h"
#include "replay/final_state.h"
#include "replay/player.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "replay/replay_request.h"
#include "replay/state_digest.h"
#include "replay/stop_signals.h"

namespace {

ReplayRequest replayRequest;
Replay requestedReplay;
bool fileSizeSignalAside = false;
struct sigaction fileSizeAction;  // as it was before

bool replaying() { return replayRequest.replayPath != nullptr; }

void complain(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// Past `ulimit -f` every write fails, a complaint on standard error too: with
// SIGXFSZ ignored each failure still ends in its status (its words may be
// lost), where the signal would end the program without either.
void setFileSizeSignalAside() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  fileSizeSignalAside = sigaction(SIGXFSZ, &ignore, &fileSizeAction) == 0;
}

void restoreFileSizeSignal() {
  if (fileSizeSignalAside) {
    sigaction(SIGXFSZ, &fileSizeAction, nullptr);
    fileSizeSignalAside = false;
  }
}

bool refuse(const std::string& line) {
  complain(line);
  restoreFileSizeSignal();
  return false;
}

// The final state, the one thing --fast is run for: false, once it has said
// why, when the line could not all be written.
bool printFinalState(uint32_t frames) {
  std::printf("%s\n", finalStateLine(frames).c_str());
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) {  // before any complaint on stderr
    return true;
  }
  complain(std::string(kReportPrefix) + "the final state of replay " + replayRequest.replayPath +
           " could not be written: " + std::strerror(errno));
  return false;
}

}  // namespace

bool prepareReplays(int argc, char** argv) {
  replayRequest = readReplayRequest(argc, argv);
  if (replaying() || replayRequest.recordPath != nullptr) {
    setFileSizeSignalAside();  // before anything is written
  }
  if (replayRequest.fast && !replaying()) {
    return refuse(std::string(kReportPrefix) + kFastWord + " needs " + kReplayWord + " (see " +
                  kHelpWord + ")");
  }
  std::string reason;
  if (replaying()) {
    catchStopSignals();  // from start-up on, so that a stop always shows
  }
  if (replaying() && !readReplayFile(replayRequest.replayPath, &requestedReplay, &reason)) {
    return refuse(reason);
  }
  if (replayRequest.recordPath != nullptr &&
      !openRecordingFile(replayRequest.recordPath, &reason)) {
    return refuse(reason);
  }
  if (recordingReplacesAFile()) {
    complain(std::string(kReportPrefix) + "the recording will replace " + replayRequest.recordPath +
             " once it is whole");
  }
  return true;
}

void abandonReplays() {
  abandonRecordingFile();
  restoreFileSizeSignal();
}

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
  // A file or a line that could not be written outranks where the replay led.
  int writeStatus = 0;
  std::string reason;
  if (replayRequest.recordPath != nullptr && !finishRecording(&reason)) {
    complain(reason);
    writeStatus = kReplayFileStatus;
  }
  if (recordingFilledUp()) {
    complain(std::string(kReportPrefix) + kRecordingFilledUpReport);
  }
  if (!replaying()) {
    restoreFileSizeSignal();
    return writeStatus;
  }
  const uint32_t frames = framesPlayed();
  // A replay the player stopped early is no fault; one that ran its course
  // elsewhere was recorded by another version of the game.
  const bool complete = playbackComplete();
  const bool diverged = complete && requestedReplay.finalDigest != 0 &&
                        requestedReplay.finalDigest != gameStateDigest();
  stopPlayback();
  if (replayRequest.fast && !printFinalState(frames)) {
    writeStatus = kReplayFileStatus;
  }
  int courseStatus = 0;
  // Unpaced, nobody watches to stop it: a fast replay cut short misleads.
  if (replayRequest.fast && !complete) {
    complain(std::string(kReportPrefix) + "replay " + replayRequest.replayPath + " stopped after " +
             std::to_string(frames) + " of its " + std::to_string(requestedReplay.frameCount) +
             " frames");
    courseStatus = kReplayStoppedEarlyStatus;
  } else if (diverged) {
    complain(std::string(kReportPrefix) + "replay " + replayRequest.replayPath +
             " ended in another state than when it was recorded");
    courseStatus = kReplayDivergedStatus;
  }
  restoreFileSizeSignal();
  return writeStatus != 0 ? writeStatus : courseStatus;
}
