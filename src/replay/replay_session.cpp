/*
 * Encodes the buttons the game saw in each frame into a replay, and feeds a replay's frames back
 * in place of the device. Recorder and player are file-wide state served by one callback,
 * onFrameEnd, which first records the frame just over, then turns a noted stop signal into a quit
 * request, then supplies the next frame to play. A recording to a file needs openRecordingFile
 * before startRecording; without an open file the bytes collect in memory. finishRecording adds
 * the end record and puts the earlier signal handling back.
 */
#include "replay/replay_session.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/button_script.h"
#include "platform/button_watch.h"
#include "platform/buttons.h"
#include "shell/game_state.h"
#include "replay/state_digest.h"

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kCrashSignalCount = sizeof kCrashSignals / sizeof kCrashSignals[0];
constexpr int kNoFile = -1;

struct Recorder {
  bool active = false;
  int file = kNoFile;  // kNoFile: into memory
  std::string path;
  bool writeFailed = false;
  std::string writeError;
  ReplayEncoder encoder;
  // What the encoder has made and the file has not taken yet: the encoder
  // always stands at the file's end plus these bytes.
  ReplayBytes pending;
  // Bytes of pending already in the file, advanced after each write so that the crash handler can
  // go on from there.
  size_t pendingWritten = 0;
  std::vector<uint8_t> memory;
  struct sigaction previousActions[kStopSignalCount];
  struct sigaction previousCrashActions[kCrashSignalCount];
};

struct Player {
  bool active = false;
  Replay replay;
  // Index of the current run; equal to the number of runs once the replay is used up.
  size_t run = 0;
  // Frames of the current run already handed out; 0 means its presses are still due.
  uint32_t frameInRun = 0;
  uint32_t played = 0;
};

Recorder recorder;
Player player;
// Written by a signal handler and read at the end of a frame, hence the volatile sig_atomic_t.
volatile std::sig_atomic_t stopSignalled = 0;

void noteStopSignal(int) { stopSignalled = 1; }

// Nothing but write, for the crash handler.
void writeRaw(const uint8_t* bytes, size_t size) {
  size_t written = 0;
  ssize_t count = 0;
  while (written < size && (count = write(recorder.file, bytes + written, size - written)) > 0) {
    written += static_cast<size_t>(count);
  }
}

// A crash: what the last write had not put out yet, the frame the crash cut
// short (so that a replay runs into the same crash) and the end record, the
// final state unknown, go out at once; the signal then ends the program as it
// would have.
void finishOnCrash(int signalNumber) {
  if (recorder.active && recorder.file != kNoFile) {
    const ReplayBytes& pending = recorder.pending;
    // Starting at pendingWritten keeps bytes from going out twice: with 10 pending and 4 written,
    // only the last 6 follow.
    writeRaw(pending.data.data() + recorder.pendingWritten, pending.size - recorder.pendingWritten);
    ReplayBytes last;
    addReplayFrame(recorder.encoder, buttonsHeldSoFar(), pressesSoFar(), last);
    writeRaw(last.data.data(), last.size);
    finishReplay(recorder.encoder, 0, last);
    writeRaw(last.data.data(), last.size);
    recorder.active = false;
  }
  raise(signalNumber);  // the handler was reset to the default on entry
}

// Saves each old action at its signal's index, so restoreSignals must be given the same list and
// array.
void handleSignals(const int* signals, int count, void (*handler)(int), int flags,
                   struct sigaction* previous) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < count; ++i) {
    sigaction(signals[i], &action, &previous[i]);
  }
}

void restoreSignals(const int* signals, int count, const struct sigaction* previous) {
  for (int i = 0; i < count; ++i) {
    sigaction(signals[i], &previous[i], nullptr);
  }
}

// Hands the pending bytes to the file (or the memory), keeping count as it
// goes so that a crash handler can finish the job.
void writePending() {
  ReplayBytes& bytes = recorder.pending;
  if (recorder.file == kNoFile) {
    recorder.memory.insert(recorder.memory.end(), bytes.data.begin(),
                           bytes.data.begin() + static_cast<std::ptrdiff_t>(bytes.size));
  }
  // write may take fewer bytes than asked, so the loop goes on from pendingWritten. EINTR only
  // repeats the call; another error sets writeFailed, which ends this loop and keeps later calls
  // from writing.
  while (recorder.file != kNoFile && recorder.pendingWritten < bytes.size &&
         !recorder.writeFailed) {
    const ssize_t count = write(recorder.file, bytes.data.data() + recorder.pendingWritten,
                                bytes.size - recorder.pendingWritten);
    if (count > 0) {
      recorder.pendingWritten += static_cast<size_t>(count);
    } else if (count < 0 && errno != EINTR) {
      recorder.writeFailed = true;
      recorder.writeError = std::strerror(errno);
    }
  }
  // The bytes are dropped even after a failure, so pending does not grow for the rest of the game.
  bytes.size = 0;
  recorder.pendingWritten = 0;
}

// Sets one bit for each held button: buttons 0 and 3 give 1 | 8 = 9. frameOf turns the bits back
// into a list.
uint32_t heldMask(const std::vector<int>& held) {
  uint32_t mask = 0;
  for (int button : held) {
    mask |= 1u << button;
  }
  return mask;
}

// The held buttons last through the whole run, while its presses belong to its first frame alone;
// repeating them would press again in each frame.
ScriptedFrame frameOf(const ReplayRun& run, bool first) {
  ScriptedFrame frame;
  for (int button = 0; button < ButtonCount; ++button) {
    if ((run.held >> button) & 1u) {
      frame.held.push_back(button);
    }
  }
  if (first) {
    frame.presses.assign(run.presses.begin(), run.presses.end());
  }
  return frame;
}

// Hands the game the buttons of the frame to come, or ends it after the last.
void feedNextFrame() {
  const std::vector<ReplayRun>& runs = player.replay.runs;
  // A loop rather than a single step, so that runs of zero frames are passed over too. After a run
  // of 2 frames, the third call finds frameInRun at 2 and moves on to the next run.
  while (player.run < runs.size() && player.frameInRun == runs[player.run].frames) {
    ++player.run;
    player.frameInRun = 0;
  }
  if (player.run == runs.size()) {
    game.quitRequested = 1;
    return;
  }
  applyButtonFrame(frameOf(runs[player.run], player.frameInRun == 0));
  ++player.frameInRun;
}

void onFrameEnd(const ScriptedFrame& seen) {
  if (recorder.active) {
    addReplayFrame(recorder.encoder, heldMask(seen.held), seen.presses, recorder.pending);
    writePending();
  }
  // Looked at after the frame was recorded, so the frame in which the signal came is still part of
  // the replay.
  if (stopSignalled) {
    game.quitRequested = 1;
  }
  if (player.active) {
    ++player.played;
    feedNextFrame();
  }
}

// Recorder and player share the one callback, so it may go only when neither needs it.
void stopWatchingWhenIdle() {
  if (!recorder.active && !player.active) {
    watchButtonFrames(nullptr);
  }
}

}  // namespace

bool openRecordingFile(const char* path, std::string* reason) {
  recorder = Recorder{};
  const std::string cannotWrite = std::string("talusfall: cannot write the replay ") + path + ": ";
  // Only a plain file, new or old: opening a FIFO would block the game for good.
  struct stat status = {};
  if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) {
    *reason = cannotWrite + "not a regular file";
    return false;
  }
  recorder.file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (recorder.file == kNoFile) {
    *reason = cannotWrite + std::strerror(errno);
    return false;
  }
  recorder.path = path;
  return true;
}

// Deletes by the path remembered at opening, then resets the recorder, so a second call does
// nothing.
void abandonRecordingFile() {
  if (recorder.file != kNoFile) {
    close(recorder.file);
    unlink(recorder.path.c_str());
  }
  recorder = Recorder{};
}

void startRecording(uint32_t seed) {
  if (recorder.file != kNoFile) {
    // The recorder stays as openRecordingFile left it, file included; only a memory recording
    // starts from a fresh one, which drops the bytes of the one before.
    stopSignalled = 0;
    handleSignals(kStopSignals, kStopSignalCount, noteStopSignal, 0, recorder.previousActions);
    // SA_RESETHAND restores the default action on entry and SA_NODEFER leaves the signal
    // unblocked, so the raise in finishOnCrash ends the program at once instead of entering the
    // handler again.
    handleSignals(kCrashSignals, kCrashSignalCount, finishOnCrash, SA_RESETHAND | SA_NODEFER,
                  recorder.previousCrashActions);
  } else {
    recorder = Recorder{};
  }
  recorder.active = true;
  beginReplay(recorder.encoder, seed, recorder.pending);
  writePending();
  watchButtonFrames(onFrameEnd);
}

bool finishRecording(std::string* reason) {
  if (!recorder.active) {
    return true;
  }
  finishReplay(recorder.encoder, gameStateDigest(), recorder.pending);
  writePending();
  // Cleared before the file is closed, so that a crash from here on does not add a second end
  // record.
  recorder.active = false;
  stopWatchingWhenIdle();
  if (recorder.file == kNoFile) {
    return true;
  }
  restoreSignals(kStopSignals, kStopSignalCount, recorder.previousActions);
  restoreSignals(kCrashSignals, kCrashSignalCount, recorder.previousCrashActions);
  // close can report a write error that was held back until now; an error noted earlier is kept as
  // the first cause.
  if (close(recorder.file) != 0 && !recorder.writeFailed) {
    recorder.writeFailed = true;
    recorder.writeError = std::strerror(errno);
  }
  recorder.file = kNoFile;
  if (recorder.writeFailed && reason != nullptr) {
    *reason = "talusfall: the replay could not be written whole: " + recorder.writeError;
  }
  return !recorder.writeFailed;
}

// Refers to the live buffer, which grows with each frame and is emptied when the recorder is
// reset. A file recording leaves it empty.
const std::vector<uint8_t>& recordedBytes() { return recorder.memory; }

bool readReplayFile(const char* path, Replay* replay, std::string* reason) {
  const std::string name = std::string("talusfall: replay ") + path + " ";
  const std::string cannotRead = std::string("talusfall: cannot read the replay ") + path + ": ";
  struct stat status = {};
  if (stat(path, &status) != 0) {
    *reason = cannotRead + std::strerror(errno);
    return false;
  }
  // Anything but a plain file (a directory, a FIFO that would block) is refused unopened.
  if (!S_ISREG(status.st_mode)) {
    *reason = cannotRead + "not a regular file";
    return false;
  }
  // Checked before the buffer is made, so the file's size cannot ask for more memory than a replay
  // may need.
  if (static_cast<size_t>(status.st_size) > kMostReplayBytes) {
    *reason = name + "is too large to be a replay";
    return false;
  }
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    *reason = cannotRead + std::strerror(errno);
    return false;
  }
  // One byte more than the file claims, to see it has not grown since.
  std::vector<uint8_t> bytes(static_cast<size_t>(status.st_size) + 1);
  size_t size = 0;
  ssize_t count = 0;
  // With a size of 100 the buffer holds 101 bytes: an unchanged file fills 100 and the next read
  // returns 0, while a grown one fills the last byte too.
  while (size < bytes.size() &&
         (count = read(file, bytes.data() + size, bytes.size() - size)) != 0) {
    if (count > 0) {
      size += static_cast<size_t>(count);
    } else if (errno != EINTR) {
      break;
    }
  }
  // Saved before close, which may change errno. count is still negative only if the loop broke off
  // on an error other than EINTR.
  const int readError = count < 0 ? errno : 0;
  close(file);
  if (readError != 0) {
    *reason = cannotRead + std::strerror(readError);
    return false;
  }
  bytes.resize(size);
  if (!decodeReplay(bytes, replay, reason)) {
    *reason = name + *reason;
    return false;
  }
  return true;
}

// The first frame is fed here because onFrameEnd feeds only after a frame is over. The seed goes
// in before that, so the draws of the played frames follow it. A replay without frames requests
// the quit at once.
void startPlayback(const Replay& replay) {
  player = Player{};
  player.active = true;
  player.replay = replay;
  std::srand(replay.seed);
  beginButtonScript();
  replaceDeviceWithScript();
  watchButtonFrames(onFrameEnd);
  feedNextFrame();
}

uint32_t framesPlayed() { return player.played; }

// played grows at the end of a frame, not when it is fed, so a playback cut short stays below
// frameCount.
bool playbackComplete() { return player.played == player.replay.frameCount; }

void stopPlayback() {
  player.active = false;
  stopWatchingWhenIdle();
}

std::string finalStateLine(uint32_t frames) {
  // Indexed by screenState, so the order must match the values from Intro to Paused; a state
  // outside them prints as none.
  static const char* const kScreenNames[] = {"Intro", "Menu", "Playing", "Paused"};
  const int32_t state = game.screenState;
  std::string line =
      "frames=" + std::to_string(frames) +
      " screen=" + (state >= Intro && state <= Paused ? kScreenNames[state] : "none") +
      " level=" + std::to_string(game.level) + " lives=" + std::to_string(game.lives) +
      " score=" + std::to_string(game.score) + " high-scores=";
  for (size_t i = 0; i < game.highScores.size(); ++i) {
    // Commas go between entries only: 300 and 200 give "300,200", and an empty table adds nothing.
    line += (i == 0 ? "" : ",") + std::to_string(game.highScores[i]);
  }
  return line;
}
