// The seedable random source: repeatable draws, range rules and spreads.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/core/Random.h"

using namespace platform;

namespace {

// Each turn adds eight floats, one from an int, one from a float range and three from each vector,
// so the list holds 400. Mixing the kinds checks that they repeat together from one seed.
std::vector<float> MixedDraws() {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(float(Random::Range(0, 1000)));
        out.push_back(Random::Range(-2.0f, 2.0f));
        const Vector3 in = Random::insideUnitSphere(), on = Random::onUnitSphere();
        out.insert(out.end(), {in.x, in.y, in.z, on.x, on.y, on.z});
    }
    return out;
}

TEST(RandomTest, ASeedRepeatsEveryDraw) {
    Random::InitState(1234);
    const auto first = MixedDraws();
    Random::InitState(1234);
    EXPECT_EQ(MixedDraws(), first);
    // A neighbouring seed must give a different sequence.
    Random::InitState(1235);
    EXPECT_NE(MixedDraws(), first);
}

TEST(RandomTest, IntegerRangesAreHalfOpen) {
    Random::InitState(7);
    // The highest value is max - 1, so 3 to 7 yields 3, 4, 5 and 6. With the bounds reversed, 7
    // and 3, nothing lies between them and each draw is 7.
    const struct {
        int32_t min, max, lowest, highest;
    } cases[] = {
        {3, 7, 3, 6}, {-2, 1, -2, 0}, {7, 3, 7, 7},  // an empty range gives its first bound
        {5, 6, 5, 5}, {5, 5, 5, 5},
    };
    for (auto c : cases) {
        std::map<int32_t, int32_t> seen;
        for (int i = 0; i < 4000; ++i) ++seen[Random::Range(c.min, c.max)];
        EXPECT_EQ(seen.begin()->first, c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(seen.rbegin()->first, c.highest) << c.min << ".." << c.max;
        // Together with the two ends, this size proves that no value in between was missed: for 3
        // to 7 it is 6 - 3 + 1 = 4.
        EXPECT_EQ(int32_t(seen.size()), c.highest - c.lowest + 1) << c.min << ".." << c.max;
        // Each value needs more than three quarters of its even share. With four values that share
        // is 1000, so each must turn up more than 750 times.
        for (auto [value, count] : seen)  // roughly even
            EXPECT_GT(count, 4000 / int32_t(seen.size()) * 3 / 4) << value;
    }
    // The widest range stays in bounds.
    for (int i = 0; i < 1000; ++i) EXPECT_LT(Random::Range(INT32_MIN, INT32_MAX), INT32_MAX);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
    Random::InitState(99);
    // Covers rising, reversed and equal bounds. Unlike integer ranges, reversed float bounds span
    // the whole interval.
    for (auto [a, b] : {std::pair{0.8f, 1.2f}, {1.2f, 0.8f}, {-5.0f, 5.0f}, {2.0f, 2.0f}}) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            const float v = Random::Range(a, b);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_GE(lo, std::min(a, b));
        EXPECT_LE(hi, std::max(a, b));
        // For 0.8 to 1.2 the draws must cover at least 0.38 of the 0.4. With equal bounds both
        // sides are 0, so the check still holds.
        EXPECT_GE(hi - lo, (std::max(a, b) - std::min(a, b)) * 0.95f);  // spread over the range
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, SpherePointsLieInsideOrOnTheSphereAndSpreadEvenly) {
    Random::InitState(5);
    // Evenly spread points cancel out, so the averages checked at the end should be near zero; a
    // lean to one side would show up as a longer vector.
    Vector3 sumIn(0), sumOn(0);
    int32_t outerShell = 0;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 in = Random::insideUnitSphere(), on = Random::onUnitSphere();
        // The small allowance is for rounding in the length, not for points outside the sphere.
        EXPECT_LE(glm::length(in), 1.0f + 1e-6f);
        EXPECT_NEAR(glm::length(on), 1.0f, 1e-5f);
        const Vector2 c = Random::insideUnitCircle();
        EXPECT_LE(glm::length(c), 1.0f + 1e-6f);
        sumIn += in;
        sumOn += on;
        if (glm::length(in) > 0.7937f)
            ++outerShell;  // half the volume lies beyond the cube root of 1/2
    }
    EXPECT_LT(glm::length(sumIn / float(kDraws)), 0.05f);
    EXPECT_LT(glm::length(sumOn / float(kDraws)), 0.05f);
    // About half the points should fall in the outer shell. If the radius were drawn evenly, only
    // about 0.21 would, with the rest crowding the centre, and the averages above would not reveal
    // it.
    EXPECT_NEAR(float(outerShell) / kDraws, 0.5f, 0.04f);
}

}  // namespace
