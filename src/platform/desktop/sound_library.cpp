#include "platform/desktop/sound_library.h"

#include <dlfcn.h>

namespace {

// The library SDL loads for ALSA when it opens the sound; loaded here first,
// it is the same copy, and it stays loaded so that the handler stays set.
constexpr const char* kAlsaLibrary = "libasound.so.2";

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void sayNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                const char* /*format*/, ...) {}

}  // namespace

void quietSoundLibrary() {
  void* alsa = dlopen(kAlsaLibrary, RTLD_LAZY);
  if (alsa == nullptr) {
    return;
  }
  auto setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) {
    setHandler(sayNothing);
  }
}
