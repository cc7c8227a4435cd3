#include "platform/core/Random.h"

#include <random>

namespace platform {
namespace {
std::mt19937& Source() {
    static std::mt19937 source{std::random_device{}()};
    return source;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    Source().seed(seed);
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(Source());
}

float Random::Range(float minInclusive, float maxInclusive) {
    // A draw over [0, 2^32 - 1] scaled to [0, 1] reaches both ends.
    const double t = double(Source()()) / double(std::mt19937::max());
    return float(double(minInclusive) + (double(maxInclusive) - double(minInclusive)) * t);
}

}  // namespace platform
