// The page's rand and srand, in place of its C library's own (another
// generator): the ones the console and the desktop draw from.

#include <cstdlib>

#include "platform/web/additive_random.h"

namespace {

AdditiveRandom generator;
bool seeded = false;

// rand before any srand draws as after srand(1).
AdditiveRandom& seededGenerator() {
  if (!seeded) {
    seedAdditiveRandom(generator, 1);
    seeded = true;
  }
  return generator;
}

}  // namespace

extern "C" {

void srand(unsigned seed) {
  seedAdditiveRandom(generator, seed);
  seeded = true;
}

int rand() { return nextAdditiveRandom(seededGenerator()); }
}
