// Light: a light source on a scene object; a directional light shines along
// its object's forward direction. The renderer lights with the first enabled
// directional light (Light::Sun) plus the ambient colour of RenderSettings.
// Environment lets a scene set the ambient colour from content.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

enum class LightType : int32_t { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows : int32_t { None = 0, Hard = 1, Soft = 2 };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 1;  // 0 .. 1
    float range = 10;          // point and spot lights
    float spotAngle = 30;      // degrees, spot lights

    // The direction light travels in (world space).
    Vector3 direction() const;

    // The first enabled directional light on an active object; nullptr if none.
    static Light* Sun();
};

class Environment : public Component {
  public:
    Color ambientLight{0.212f, 0.227f, 0.259f, 1};  // RenderSettings::kDefaultAmbient

    // Applies ambientLight to RenderSettings.
    void OnActivate() override;
};

}  // namespace platform
