// RandomUtility: whole numbers with both bounds included, and random points
// in and on a sphere, all drawn from the engine's seedable random source.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace Game {

class RandomUtility {
  public:
    // Uniform from min to max, both included; min when max is below it.
    static int32_t Range(int32_t min, int32_t max);
    // source + a uniform point of the ball of the given radius.
    static platform::Vector3 RandomPointInsideSphereAroundPosition(const platform::Vector3& source,
                                                                   float radius);
    // source + a uniform point of the sphere of the given radius.
    static platform::Vector3 RandomPointOnSphereAroundPosition(const platform::Vector3& source,
                                                               float radius);
};

}  // namespace Game
