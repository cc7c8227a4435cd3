// Screen: the size of the picture in pixels and the screen sleep timeout.
// The window (or the headless frame loop) reports its size with SetSize;
// cameras without a target texture convert screen points against it.
// Screen points are pixels with the origin at the bottom-left corner and y up.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// Values of the sleep timeout with a meaning of their own; positive values are seconds.
namespace SleepTimeout {
constexpr int32_t NeverSleep = -1;
constexpr int32_t SystemSetting = -2;
}  // namespace SleepTimeout

class Screen {
  public:
    static int32_t width();
    static int32_t height();
    static Vector2 size() { return {float(width()), float(height())}; }
    // Sizes below 1 pixel are taken as 1.
    static void SetSize(int32_t width, int32_t height);

    static int32_t sleepTimeout();
    static void sleepTimeout(int32_t value);

    static constexpr int32_t kDefaultWidth = 1280;
    static constexpr int32_t kDefaultHeight = 720;
};

}  // namespace platform
