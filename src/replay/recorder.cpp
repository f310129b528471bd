#include "replay/recorder.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/button_watch.h"
#include "platform/device.h"
#include "replay/frame_watch.h"
#include "replay/recording_file.h"
#include "replay/replay_format.h"
#include "replay/state_digest.h"
#include "replay/stop_signals.h"
#include "shell/game_state.h"

namespace {

struct Recorder {
  bool active = false;
  bool fileOpen = false;
  bool full = false;
  RecordingFile file;
  std::string path;  // as asked for
  bool writeFailed = false;
  std::string writeError;
  ReplayEncoder encoder;
  // What the encoder has made and the file has not taken yet: the encoder
  // always stands at the file's end plus these bytes.
  ReplayBytes pending;
  size_t pendingWritten = 0;
  struct sigaction previousCrashActions[kCrashSignalCount];
  struct sigaction previousFileSizeAction;
};

Recorder recorder;

// Nothing but write, for the crash handler. False when not all went out.
bool writeRaw(const uint8_t* bytes, size_t size) {
  size_t written = 0;
  ssize_t count = 0;
  while (written < size &&
         (count = write(recorder.file.descriptor, bytes + written, size - written)) > 0) {
    written += static_cast<size_t>(count);
  }
  return written == size;
}

// A crash while recording: what the last write had not put out yet, the frame
// the crash cut short (so that a replay runs into the same crash) and the end
// record, the final state unknown, go out at once, and the file takes its
// name. A crash before the recording began removes the new file. The signal
// then ends the program as it would have.
void finishOnCrash(int signalNumber) {
  RecordingFile& file = recorder.file;
  if (recorder.active && file.descriptor >= 0) {
    const ReplayBytes& pending = recorder.pending;
    bool whole = !recorder.writeFailed && writeRaw(pending.data.data() + recorder.pendingWritten,
                                                   pending.size - recorder.pendingWritten);
    ReplayBytes last;
    addReplayFrame(recorder.encoder, buttonsHeldSoFar(), pressesSoFar(), last);
    whole = whole && writeRaw(last.data.data(), last.size);
    finishReplay(recorder.encoder, 0, last);
    whole = whole && writeRaw(last.data.data(), last.size);
    whole = closeNewFile(file) == 0 && whole;
    recorder.active = false;
    if (whole && giveNewFileTheName(file) == 0) {
      raise(signalNumber);  // the handler was reset to the default on entry
      return;
    }
  }
  if (file.descriptor >= 0) {
    close(file.descriptor);
  }
  if (file.folder >= 0) {
    unlinkat(file.folder, file.newName.c_str(), 0);
  }
  raise(signalNumber);
}

void takeFileSignals() {
  struct sigaction action = {};
  action.sa_handler = finishOnCrash;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kCrashSignalCount; ++i) {
    sigaction(kCrashSignals[i], &action, &recorder.previousCrashActions[i]);
  }
  // A file grown past the size limit (ulimit -f) is a failed write to report,
  // not the end of the program.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &recorder.previousFileSizeAction);
}

void releaseFileSignals() {
  for (int i = 0; i < kCrashSignalCount; ++i) {
    sigaction(kCrashSignals[i], &recorder.previousCrashActions[i], nullptr);
  }
  sigaction(SIGXFSZ, &recorder.previousFileSizeAction, nullptr);
}

// Hands the pending bytes to the file, keeping count as it goes so that a
// crash handler can finish the job.
void writePending() {
  ReplayBytes& bytes = recorder.pending;
  while (recorder.pendingWritten < bytes.size && !recorder.writeFailed) {
    const ssize_t count =
        write(recorder.file.descriptor, bytes.data.data() + recorder.pendingWritten,
              bytes.size - recorder.pendingWritten);
    if (count > 0) {
      recorder.pendingWritten += static_cast<size_t>(count);
    } else if (count < 0 && errno != EINTR) {
      recorder.writeFailed = true;
      recorder.writeError = std::strerror(errno);
    }
  }
  bytes.size = 0;
  recorder.pendingWritten = 0;
}

// Closes the whole file and gives it its name, or removes it when it is not
// whole. False, with the reason, when the name still holds what it held.
bool putFileInPlace(std::string* reason) {
  RecordingFile& file = recorder.file;
  const int closeError = closeNewFile(file);
  if (closeError != 0 && !recorder.writeFailed) {
    recorder.writeFailed = true;
    recorder.writeError = std::strerror(closeError);
  }
  if (recorder.writeFailed) {
    discardRecordingFile(file);
    *reason = std::string(kReportPrefix) +
              "the replay could not be written whole: " + recorder.writeError + "; " +
              recorder.path + " is as it was";
    return false;
  }
  const int renameError = giveNewFileTheName(file);
  if (renameError != 0) {
    *reason = std::string(kReportPrefix) + "the replay could not take the name " + recorder.path +
              ": " + std::strerror(renameError) +
              (folderRemoved(file) ? "; its folder was removed during the game, and the "
                                     "recording with it"
                                   : "; it is kept beside it as " + file.newName);
  }
  forgetRecordingFile(file);
  return renameError == 0;
}

void recordFrame(const ButtonFrame& seen) {
  if (!recorder.active) {
    return;
  }
  addReplayFrame(recorder.encoder, heldMask(seen.held), seen.presses, recorder.pending);
  writePending();
  if (replayIsFull(recorder.encoder)) {
    recorder.full = true;
    game.quitRequested = 1;
  }
}

}  // namespace

bool openRecordingFile(const char* path, std::string* reason) {
  recorder = Recorder{};
  // Before the file exists, so that no signal can leave it half made.
  catchStopSignals();
  takeFileSignals();
  std::string why;
  if (!createRecordingFile(path, &recorder.file, &why)) {
    releaseFileSignals();
    followFrames(RecorderFollows, nullptr);
    *reason = std::string(kReportPrefix) + "cannot write the replay " + path + ": " + why;
    return false;
  }
  recorder.fileOpen = true;
  recorder.path = path;
  return true;
}

bool recordingReplacesAFile() { return recorder.fileOpen && recorder.file.replacing; }

void abandonRecordingFile() {
  if (recorder.fileOpen) {
    releaseFileSignals();
    discardRecordingFile(recorder.file);
  }
  recorder = Recorder{};
  followFrames(RecorderFollows, nullptr);
}

void startRecording(uint32_t seed) {
  if (!recorder.fileOpen) {
    return;
  }
  recorder.active = true;
  beginReplay(recorder.encoder, seed, recorder.pending);
  writePending();
  followFrames(RecorderFollows, recordFrame);
}

bool finishRecording(std::string* reason) {
  if (!recorder.active) {
    return true;
  }
  finishReplay(recorder.encoder, gameStateDigest(), recorder.pending);
  writePending();
  recorder.active = false;
  releaseFileSignals();
  std::string why;
  const bool whole = putFileInPlace(&why);
  if (reason != nullptr) {
    *reason = why;
  }
  recorder.fileOpen = false;
  followFrames(RecorderFollows, nullptr);
  return whole;
}

bool recordingFilledUp() { return recorder.full; }
