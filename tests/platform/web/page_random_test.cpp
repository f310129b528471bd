// The page's rand (its own, in place of its C library's) draws exactly what
// the C library here draws, the one the console and the desktop link: the
// same seed lays out the same levels in every build, and a replay travels.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/web/additive_random.h"

namespace {

// Seed 0 (which counts as 1), small ones, the largest the generator's
// modulus allows and either side of it, seeds of today's clock (what start-up
// gives srand) and the largest seed of all, which starts negative.
constexpr uint32_t kSeeds[] = {
    0u,          1u,          2u,          42u,         2147483646u,
    2147483647u, 2147483648u, 1798761600u, 1766750000u, std::numeric_limits<uint32_t>::max()};

// Well past the first lap of the 31 words, as a game draws hundreds.
constexpr int kDraws = 2000;

// One generator seeded again and again, as the page's is: at start-up and
// again when a replay begins.
TEST(PageRandom, DrawsWhatTheCLibraryDrawsAfterEverySeed) {
  AdditiveRandom page;
  for (uint32_t seed : kSeeds) {
    std::srand(seed);
    seedAdditiveRandom(page, seed);
    for (int draw = 0; draw < kDraws; ++draw) {
      const int expected = std::rand();
      ASSERT_EQ(nextAdditiveRandom(page), expected) << "seed " << seed << ", draw " << draw;
    }
  }
}

}  // namespace
