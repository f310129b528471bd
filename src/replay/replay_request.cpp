/*
 * Turns the command words into a request in one left-to-right pass, a later repeat overriding an
 * earlier one.
 */
#include "replay/replay_request.h"

#include <cstring>

#include "platform/command_words.h"
#include "platform/device.h"

ReplayRequest readReplayRequest(int argc, char** argv) {
  ReplayRequest request;
  if (!deviceRecordsReplays()) {
    return request;
  }
  for (int i = 1; i < argc; ++i) {
    const bool followed = i + 1 < argc;
    if (std::strcmp(argv[i], kRecordWord) == 0 && followed) {
      // The increment consumes the path, so a file named like an option is not taken for one.
      request.recordPath = argv[++i];
    } else if (std::strcmp(argv[i], kReplayWord) == 0 && followed) {
      request.replayPath = argv[++i];
    } else if (std::strcmp(argv[i], kFastWord) == 0) {
      request.fast = true;
    }
  }
  return request;
}
