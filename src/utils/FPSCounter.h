// FPSCounter: a frame-rate label in the top-left corner ("60 FPS"), counted
// over half-second periods of real time. Kept across scene loads once placed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/render/gl/Gui.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::Utils {

class FPSCounter : public platform::Component {
  public:
    static constexpr float fpsMeasurePeriod = 0.5f;
    static constexpr const char* display = "{0} FPS";

    int32_t m_FpsAccumulator = 0;
    float m_FpsNextPeriod = 0;
    int32_t m_CurrentFps = 0;
    platform::GuiStyle lableStyle;

    // What the label shows.
    std::string Text() const;

    void OnStart() override;
    void Update() override;
    void OnGui() override;
};

}  // namespace ZAROZURIV::Utils
