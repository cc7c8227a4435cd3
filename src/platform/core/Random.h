// Random: the engine's one random source for game code (a Mersenne Twister),
// seedable so that tests draw a known sequence; seeded from the system at
// start. Main thread only.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

class Random {
  public:
    static void InitState(uint32_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Between the two, both included (either order).
    static float Range(float minInclusive, float maxInclusive);
    // 0 .. 1, both included.
    static float value();

    // A point inside the sphere (or circle) of radius 1, uniformly spread.
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    // A point on the surface of the unit sphere (length 1), uniformly spread.
    static Vector3 onUnitSphere();
};

}  // namespace platform
