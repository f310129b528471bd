#pragma once
// How much memory the process holds, to show that repeated work releases what
// it allocates. SDL's own allocations go through the same allocator.

#include <cstddef>
#include <functional>

// Bytes allocated and not yet released, as counted by the allocator in use:
// AddressSanitizer's in sanitizer builds, glibc's otherwise.
size_t heapBytesInUse();

// What the heap grew by over work (less than 0 when it shrank), counted while
// the mixer's thread, the only other one, is held still: it allocates when it
// pleases, and the count is of the whole process.
long heapGrowthOf(const std::function<void()>& work);
