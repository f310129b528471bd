#include "replay/replay_request.h"

#include <cstring>

#include "platform/device.h"

ReplayRequest readReplayRequest(int argc, char** argv) {
  ReplayRequest request;
  if (!deviceRecordsReplays()) {
    return request;
  }
  for (int i = 1; i < argc; ++i) {
    const bool followed = i + 1 < argc;
    if (std::strcmp(argv[i], "--record") == 0 && followed) {
      request.recordPath = argv[++i];
    } else if (std::strcmp(argv[i], "--replay") == 0 && followed) {
      request.replayPath = argv[++i];
    } else if (std::strcmp(argv[i], "--fast") == 0) {
      request.fast = true;
    }
  }
  return request;
}
