#include "support/heap_usage.h"

#include <SDL.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALUSFALL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TALUSFALL_ADDRESS_SANITIZER 1
#endif

#ifdef TALUSFALL_ADDRESS_SANITIZER
// From the sanitizer runtime's allocator interface (GCC installs no header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

size_t heapBytesInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>

// glibc before 2.33 (the handhelds' Debian 11) has only mallinfo, whose int
// fields hold the few megabytes a test's heap reaches.
#if __GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33)
size_t heapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks in the arenas, and mapped large ones
}
#else
size_t heapBytesInUse() {
  const struct mallinfo info = mallinfo();
  return static_cast<size_t>(info.uordblks) + static_cast<size_t>(info.hblkhd);
}
#endif
#endif

long heapGrowthOf(const std::function<void()>& work) {
  SDL_LockAudio();  // the mixer's thread waits at its next callback
  const size_t before = heapBytesInUse();
  work();
  const size_t after = heapBytesInUse();
  SDL_UnlockAudio();
  return static_cast<long>(after) - static_cast<long>(before);
}
