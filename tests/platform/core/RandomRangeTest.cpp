// The float range of the shared random source.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"

using platform::Random;

namespace {

TEST(Random, FloatRangeStaysWithinBothBoundsInEitherOrder) {
    Random::InitState(3);
    // Both start beyond the opposite end of the range, so the first draws replace them.
    float low = 10, high = -10;
    for (int i = 0; i < 2000; ++i) {
        const float a = Random::Range(0.9f, 1.1f);
        // The bounds are swapped here; the result must stay within the same 0.9 to 1.1.
        const float b = Random::Range(1.1f, 0.9f);
        ASSERT_GE(std::min(a, b), 0.9f);
        ASSERT_LE(std::max(a, b), 1.1f);
        low = std::min({low, a, b});
        high = std::max({high, a, b});
    }
    // Staying in bounds is not enough: 4000 draws must also come within 0.001 of each end.
    EXPECT_LT(low, 0.901f);
    EXPECT_GT(high, 1.099f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    Random::InitState(5);
    const float first = Random::Range(0.0f, 1.0f);
    Random::InitState(5);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), first);
}

}  // namespace
