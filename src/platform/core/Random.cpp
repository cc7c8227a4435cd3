/*
 * Draws integers, floats and points from one process-wide Mersenne Twister. Below reduces its raw
 * 32-bit output to a bounded integer, value() scales that to a float, and the point functions
 * build on value(). All share the engine's state, so after InitState the results depend on the
 * order of calls.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace platform {
namespace {

std::mt19937& Source() {
    static std::mt19937 engine([] {
        std::random_device device;
        const auto now = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return device() ^ now;
    }());
    return engine;
}

// Uniform in [0, n) without modulo bias; n > 0. Written out so that a seed
// gives the same numbers with every standard library.
uint32_t Below(uint64_t n) {
    const uint64_t range = uint64_t(std::mt19937::max()) + 1;  // 2^32
    if (n >= range) return Source()();
    // For n = 10 the limit is 4294967290; the six raw values above it are redrawn, as they would
    // favour remainders 0 to 5.
    const uint64_t limit = range - range % n;
    uint64_t r;
    do r = Source()();
    while (r >= limit);
    return uint32_t(r % n);
}

constexpr uint32_t kSteps = 1u << 24;  // float resolution of a unit interval

}  // namespace

void Random::InitState(uint32_t seed) {
    Source().seed(seed);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span can reach 2^32 - 1, which overflows int32_t, hence the 64-bit arithmetic.
    return int32_t(int64_t(minInclusive) + Below(uint64_t(int64_t(maxExclusive) - minInclusive)));
}

float Random::value() {
    // The extra step makes 1.0 reachable.
    return float(Below(uint64_t(kSteps) + 1)) / float(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = value();
    // Returns the bound itself, since the formula below could round past or short of it.
    if (t >= 1.0f) return maxInclusive;
    const float v = minInclusive + (maxInclusive - minInclusive) * t;
    return std::clamp(v, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(value() * 2 - 1, value() * 2 - 1, value() * 2 - 1);
        if (glm::dot(p, p) <= 1) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p(value() * 2 - 1, value() * 2 - 1);
        if (glm::dot(p, p) <= 1) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p(value() * 2 - 1, value() * 2 - 1, value() * 2 - 1);
        const float len2 = glm::dot(p, p);
        // Near-zero vectors are redrawn because their direction is too coarse to normalise.
        if (len2 > 1e-6f && len2 <= 1) return p / std::sqrt(len2);
    }
}

}  // namespace platform
