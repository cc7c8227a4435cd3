/*
 * Counts frames in Update and turns the count into a rate whenever a period ends, while OnGui
 * draws the latest rate every time. OnStart has to set the first deadline before counting begins.
 * Until the first period ends the label shows 0.
 */
#include "utils/FPSCounter.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace ZAROZURIV::Utils {

std::string FPSCounter::Text() const {
    return platform::Log::Format(display, m_CurrentFps);
}

void FPSCounter::OnStart() {
    // Left at 0, the deadline would already have passed and the first Update would close a period
    // after a single frame.
    m_FpsNextPeriod = float(platform::Time::realtimeSinceStartup()) + fpsMeasurePeriod;
    platform::Engine::Get().MarkPersistent(sceneObject());
    lableStyle.fontSize = 16;
    lableStyle.bold = true;
    lableStyle.italic = true;
}

void FPSCounter::Update() {
    ++m_FpsAccumulator;
    if (platform::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
        // Frames divided by the period's length give frames per second: 30 frames in 0.5 s show as
        // 60.
        m_CurrentFps = int32_t(float(m_FpsAccumulator) / fpsMeasurePeriod);
        m_FpsAccumulator = 0;
        m_FpsNextPeriod += fpsMeasurePeriod;  // from the previous period's end, not from now
    }
}

void FPSCounter::OnGui() {
    platform::Gui::Label({10, 0, 300, 300}, Text(), lableStyle);
}

void RegisterFPSCounter(platform::TypeRegistry& registry) {
    platform::RegisterType<FPSCounter>(registry, "ZAROZURIV::Utils::FPSCounter")
        .Base<platform::Component>()
        .Property("Text", &FPSCounter::Text)
        .Done();
}

}  // namespace ZAROZURIV::Utils
