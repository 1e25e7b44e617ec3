#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The shared pseudo-random generator. Seeded from entropy unless a seed is given
/// (`--seed N`), so the same seed and script always give the same deals.
class Random {
public:
    Random();
    explicit Random(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) { generator_.seed(seed); }
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float in [0, 1).
    float Value();
    std::mt19937_64& generator() { return generator_; }

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
