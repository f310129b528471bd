#include "platform/web/additive_random.h"

namespace {

constexpr size_t kWords = 31;
constexpr size_t kTap = 3;
// The first words come from the "minimal standard" generator, 16807 * x
// modulo 2^31 - 1, worked out in 32 bits by Schrage's method.
constexpr int32_t kModulus = 2147483647;
constexpr int32_t kMultiplier = 16807;
constexpr int32_t kQuotient = kModulus / kMultiplier;   // 127773
constexpr int32_t kRemainder = kModulus % kMultiplier;  // 2836
// The seeding draws this many times and throws them away, so the first draw
// no longer leans on the seed.
constexpr size_t kDiscarded = 10 * kWords;

}  // namespace

void seedAdditiveRandom(AdditiveRandom& random, uint32_t seed) {
  // The seed is kept as a signed word, as that library keeps it: one above
  // 2^31 - 1 starts negative.
  int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
  random.words[0] = word;
  for (size_t i = 1; i < kWords; ++i) {
    word = kMultiplier * (word % kQuotient) - kRemainder * (word / kQuotient);
    if (word < 0) {
      word += kModulus;
    }
    random.words[i] = word;
  }
  random.front = kTap;
  random.rear = 0;
  for (size_t i = 0; i < kDiscarded; ++i) {
    nextAdditiveRandom(random);
  }
}

int32_t nextAdditiveRandom(AdditiveRandom& random) {
  int32_t& front = random.words[random.front];
  // The sum wraps as unsigned words do; the lowest bit, the least random, goes.
  const uint32_t sum =
      static_cast<uint32_t>(front) + static_cast<uint32_t>(random.words[random.rear]);
  front = static_cast<int32_t>(sum);
  random.front = (random.front + 1) % kWords;
  random.rear = (random.rear + 1) % kWords;
  return static_cast<int32_t>(sum >> 1);
}
