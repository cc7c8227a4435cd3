// Closeness of vectors, checked and reported component by component.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace testing_support {

inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
