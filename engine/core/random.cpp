/*
 * Draws integers and floats from one shared Mersenne Twister.
 */
#include "engine/core/random.h"

namespace engine {

Random::Random() {
    std::random_device rd;
    generator_.seed((std::uint64_t{rd()} << 32) ^ rd());
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes both ends, hence the minus one: `Range(0, 3)` gives 0, 1 or 2.
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(generator_);
}

float Random::Value() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    return dist(generator_);
}

}  // namespace engine
