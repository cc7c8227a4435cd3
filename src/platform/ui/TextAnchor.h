// TextAnchor: nine placements inside a rectangle, used by text alignment and
// by layout groups' child alignment. Row = value / 3 (upper, middle, lower),
// column = value % 3 (left, center, right).
#pragma once

#include <cstdint>

namespace platform::ui {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

}  // namespace platform::ui
