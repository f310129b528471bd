#pragma once
// How much memory the process holds, to show that repeated work releases what
// it allocates. SDL's own allocations go through the same allocator.

#include <cstddef>

// Bytes allocated and not yet released, as counted by the allocator in use:
// AddressSanitizer's in sanitizer builds, glibc's otherwise.
size_t heapBytesInUse();
