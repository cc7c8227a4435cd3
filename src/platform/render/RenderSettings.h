// Settings the renderer reads each frame: the quality level (0 Low, 1 Medium,
// 2 High), the shadow switch and the ambient light. They belong to the running
// engine, so every test starts from the defaults (High, all shadows).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class ShadowQuality : int32_t { Disable = 0, HardOnly = 1, All = 2 };

// What one quality level asks of the renderer.
struct QualityLevel {
    std::string name;
    int32_t antiAliasing;      // multisample count (1 = off)
    int32_t shadowResolution;  // shadow-map size in texels
    float shadowDistance;      // world units from the camera that get shadows
    bool softShadows;          // filtered shadow edges
    bool smoothEdges;          // an edge-smoothing pass over the 3D view
    // How many times larger on screen a skinned model must stand to be drawn
    // at its finest level of detail (1: as its renderer asks).
    float detailScale = 1.0f;
    bool highlights = true;  // glossy materials show the light's highlight
};

class QualitySettings {
  public:
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int32_t GetQualityLevel();
    // Clamped to the list of levels.
    static void SetQualityLevel(int32_t index);
    // A level that wins over SetQualityLevel for the rest of the run (the
    // command line's --quality); -1 gives the choice back to the settings.
    static void ForceQualityLevel(int32_t index);
    static const QualityLevel& current();

    static ShadowQuality shadows();
    static void shadows(ShadowQuality value);
    // Whether the renderer draws shadows at all.
    static bool shadowsEnabled() { return shadows() != ShadowQuality::Disable; }

    static constexpr int32_t kDefaultLevel = 2;
};

class RenderSettings {
  public:
    static Color ambientLight();
    static void ambientLight(const Color& c);
    static constexpr Color kDefaultAmbient{0.212f, 0.227f, 0.259f, 1};
};

}  // namespace platform
