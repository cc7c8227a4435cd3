// What the three graphics quality levels mean to the renderer.
#pragma once

#include <cstdint>

namespace platform::gl {

struct QualityLevel {
    float renderScale;      // 3D view resolution relative to the window
    int32_t shadowMapSize;  // texels along each side
    int32_t msaaSamples;    // 1: no multisampling
    float shadowDistance;   // world units from the camera that get shadows
};

// Levels 0 (low), 1 (medium) and 2 (high); others are clamped into range.
inline const QualityLevel& QualityFor(int32_t level) {
    static constexpr QualityLevel kLevels[3] = {
        {0.75f, 1024, 1, 40.0f},
        {1.0f, 2048, 2, 60.0f},
        {1.0f, 2048, 4, 80.0f},
    };
    return kLevels[level < 0 ? 0 : level > 2 ? 2 : level];
}

}  // namespace platform::gl
