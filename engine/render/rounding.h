#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

/// std::round of a float without the call into libm, the same for every input (the sign of
/// a zero and not-a-number included): floats from 2^23 up are whole already. Drawing rounds
/// every vertex and every resized pixel.
inline float Round(float x) {
    if (!(std::abs(x) < 8388608.0f)) return x;
    const float toZero = static_cast<float>(static_cast<std::int32_t>(x));
    return std::copysign(std::abs(x - toZero) >= 0.5f ? toZero + std::copysign(1.0f, x) : toZero, x);
}

/// static_cast<int>(std::lround(x)), the same way.
inline int RoundToInt(float x) {
    return std::abs(x) < 8388608.0f ? static_cast<int>(Round(x)) : static_cast<int>(std::lround(x));
}

}  // namespace engine
