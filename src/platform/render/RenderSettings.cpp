/*
 * Keeps quality, shadow and ambient settings in one RenderState, which the static accessors look
 * up afresh on each call. With a current engine the state is its module, created on first use;
 * without one a static fallback serves, and its values do not carry over to an engine.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderState.h"

namespace platform {

RenderState& RenderState::Current() {
    if (Engine* e = Engine::Current()) {
        if (auto* s = e->GetModule<RenderState>()) return *s;
        return e->AddModule<RenderState>();
    }
    static RenderState fallback;
    return fallback;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : levels()) out.push_back(l.name);
    return out;
}

int32_t QualitySettings::GetQualityLevel() {
    const RenderState& s = RenderState::Current();
    // A forced level hides the chosen one without overwriting it, so clearing the force brings
    // back the last level set.
    return s.forcedLevel >= 0 ? s.forcedLevel : s.qualityLevel;
}

void QualitySettings::SetQualityLevel(int32_t index) {
    RenderState::Current().qualityLevel = std::clamp(index, 0, int32_t(levels().size()) - 1);
}

void QualitySettings::ForceQualityLevel(int32_t index) {
    // Negatives are handled first because clamping alone would turn -1 into level 0. With three
    // levels, 7 becomes 2.
    RenderState::Current().forcedLevel =
        index < 0 ? -1 : std::clamp(index, 0, int32_t(levels().size()) - 1);
}

const QualityLevel& QualitySettings::current() {
    // The index is unchecked here and relies on both setters having clamped it.
    return levels()[size_t(GetQualityLevel())];
}

ShadowQuality QualitySettings::shadows() {
    return RenderState::Current().shadows;
}
void QualitySettings::shadows(ShadowQuality value) {
    RenderState::Current().shadows = value;
}

Color RenderSettings::ambientLight() {
    return RenderState::Current().ambient;
}
void RenderSettings::ambientLight(const Color& c) {
    RenderState::Current().ambient = c;
}

void RegisterRenderSettings(platform::TypeRegistry& registry) {
    RegisterEnum<ShadowQuality>(registry, "Render::ShadowQuality",
                                {{"Disable", ShadowQuality::Disable},
                                 {"HardOnly", ShadowQuality::HardOnly},
                                 {"All", ShadowQuality::All}});
}

}  // namespace platform
