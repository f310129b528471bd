#pragma once
// The additive-feedback generator behind the C library's rand on the console
// and the desktop (glibc's default, 31 words of state with a tap 3 behind),
// seeded as that library seeds it. The page links its rand and srand to this,
// so that one seed lays out the same levels on every build.

#include <array>
#include <cstddef>
#include <cstdint>

struct AdditiveRandom {
  std::array<int32_t, 31> words{};
  size_t front = 0;  // the word the next draw adds to
  size_t rear = 0;   // the word it adds
};

// As srand does: seed 0 counts as 1.
void seedAdditiveRandom(AdditiveRandom& random, uint32_t seed);

// The next draw, 0 to 2^31 - 1, as rand gives it.
int32_t nextAdditiveRandom(AdditiveRandom& random);
