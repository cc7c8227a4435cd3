/*
 * Turns the engine's draw, whose upper bound is exclusive, into one that includes both bounds, and
 * scales unit-sphere points to a radius around a centre.
 */
#include "utils/RandomUtility.h"

#include <limits>

#include "platform/core/Random.h"

namespace Game {

int32_t RandomUtility::Range(int32_t min, int32_t max) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Here max + 1 cannot overflow: for 1 to 6 it asks for 1 up to but not including 7.
    if (max < kMax) return platform::Random::Range(min, max + 1);
    // max + 1 would overflow: shift the draw down by one instead.
    if (min > kMin) return platform::Random::Range(min - 1, max) + 1;
    // Every int32_t: two 16-bit halves.
    const uint32_t high = uint32_t(platform::Random::Range(0, 1 << 16));
    const uint32_t low = uint32_t(platform::Random::Range(0, 1 << 16));
    // Unsigned halves keep the shift well defined; high 0xFFFF with low 0xFFFF gives -1.
    return int32_t((high << 16) | low);
}

platform::Vector3 RandomUtility::RandomPointInsideSphereAroundPosition(
    const platform::Vector3& source, float radius) {
    return source + platform::Random::insideUnitSphere() * radius;
}

platform::Vector3 RandomUtility::RandomPointOnSphereAroundPosition(const platform::Vector3& source,
                                                                   float radius) {
    return source + platform::Random::onUnitSphere() * radius;
}

}  // namespace Game
