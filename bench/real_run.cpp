// The real game, start-up to shutdown, headless, with the buttons scripted and
// every flip timed (SDL_Flip is wrapped at link time, so the game's own code
// runs unchanged). bench/report.py reads what it prints.
//
//   talusfall_real_run first-frame   prints the wall clock (ns) at the first flip, then ends
//   talusfall_real_run play FRAMES   plays FRAMES real-time frames through intro, menu,
//                                    play and pause to EXIT; prints each flip's interval
//                                    (us), the processor time over those frames against
//                                    the wall clock (us), and the peak resident memory (kB)

#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/button_script.h"
#include "platform/buttons.h"
#include "shell/lifecycle.h"

namespace {

constexpr int kFramesAroundPlay = 7;  // intro, menu, and the five frames to EXIT
constexpr long kNanosecondsPerMicrosecond = 1000;
constexpr long kNanosecondsPerSecond = 1000000000;
constexpr int kStatusLineSize = 256;

bool endAtFirstFlip = false;
std::vector<long long> flipTimesNs;
std::vector<long long> flipProcessorNs;  // the process's processor time, all threads

long long clockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

// The resident memory that is the process's own (heap, stacks), not the shared
// libraries' code: the "RssAnon:" line of /proc/self/status, in kB.
void printAnonymousMemory() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) {
    return;
  }
  char line[kStatusLineSize];
  long kilobytes = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "RssAnon: %ld", &kilobytes) == 1) {
      std::printf("anonymous_rss_kb %ld\n", kilobytes);
    }
  }
  std::fclose(status);
}

// Intro to menu, PLAY, walking and jumping right, pause, back to the menu, EXIT.
// A game lost on the way only leaves the menu waiting for the same last presses.
std::vector<ButtonFrame> route(int frames) {
  std::vector<ButtonFrame> script;
  script.push_back({{}, {ButtonA}});
  script.push_back({{}, {ButtonA}});
  for (int frame = 0; frame < frames - kFramesAroundPlay; ++frame) {
    script.push_back({{ButtonRight, ButtonA}, {}});
  }
  script.push_back({{ButtonStart}, {}});
  script.push_back({{}, {}});  // Start seen up, so that the pause may end
  script.push_back({{ButtonSelect}, {}});
  script.push_back({{}, {ButtonDown}});
  script.push_back({{}, {ButtonA}});
  return script;
}

int playFrames(int frames, char* name) {
  char* argv[] = {name, nullptr};
  beginButtonScript();
  playButtonFrames(route(frames));
  const int status = runTalusfall(1, argv);
  // The last flip is the shutdown's blank display, not a frame.
  for (size_t i = 1; i + 1 < flipTimesNs.size(); ++i) {
    std::printf("interval_us %lld\n",
                (flipTimesNs[i] - flipTimesNs[i - 1]) / kNanosecondsPerMicrosecond);
  }
  if (flipTimesNs.size() > 2) {
    const size_t last = flipTimesNs.size() - 2;
    std::printf("processor_us %lld\n",
                (flipProcessorNs[last] - flipProcessorNs[0]) / kNanosecondsPerMicrosecond);
    std::printf("wall_us %lld\n",
                (flipTimesNs[last] - flipTimesNs[0]) / kNanosecondsPerMicrosecond);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  printAnonymousMemory();
  return status;
}

}  // namespace

extern "C" int __real_SDL_Flip(SDL_Surface* screen);

extern "C" int __wrap_SDL_Flip(SDL_Surface* screen) {
  const int result = __real_SDL_Flip(screen);
  if (endAtFirstFlip) {
    std::printf("first_frame_ns %lld\n", clockNs(CLOCK_REALTIME));
    std::fflush(stdout);
    std::_Exit(0);
  }
  flipTimesNs.push_back(clockNs(CLOCK_MONOTONIC));
  flipProcessorNs.push_back(clockNs(CLOCK_PROCESS_CPUTIME_ID));
  return result;
}

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The console's own size unless the caller asks for an enlarged window.
  setenv("SDL12COMPAT_WINDOW_SCALING", "1", 0);
  if (argc == 2 && std::strcmp(argv[1], "first-frame") == 0) {
    endAtFirstFlip = true;
    char* gameArgv[] = {argv[0], nullptr};
    return runTalusfall(1, gameArgv);
  }
  const int frames = argc == 3 && std::strcmp(argv[1], "play") == 0 ? std::atoi(argv[2]) : 0;
  if (frames <= kFramesAroundPlay) {
    std::fprintf(stderr, "usage: talusfall_real_run first-frame | play FRAMES (more than %d)\n",
                 kFramesAroundPlay);
    return 2;
  }
  return playFrames(frames, argv[0]);
}
