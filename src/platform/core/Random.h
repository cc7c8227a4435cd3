// Random: the engine's shared random source for game code; seedable so that
// tests can draw a known sequence.
#pragma once

#include <cstdint>

namespace platform {

class Random {
  public:
    static void InitState(uint32_t seed);
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform between the two, both included (either order).
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace platform
