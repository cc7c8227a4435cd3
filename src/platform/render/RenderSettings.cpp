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

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> list = {
        // Multisampling costs a software rasteriser (and a phone's fill rate)
        // far more than one smoothing pass, so High smooths edges as the 3D
        // view is copied into the frame.
        // Low is the level for speed, and every level draws the 3D view at the
        // window's full size (the dynamic resolution aside): a scaled copy
        // costs a full screen of fragments. Low saves in the shading instead:
        // one shadow lookup, no highlights, a model's coarser level sooner (a
        // skinned vertex costs a software rasteriser several plain ones).
        {"Low", 1, 512, 25, false, false, 4.0f, false},
        {"Medium", 1, 1024, 50, true, false},
        {"High", 1, 2048, 80, true, true},
    };
    return list;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : levels()) out.push_back(l.name);
    return out;
}

int32_t QualitySettings::GetQualityLevel() {
    const RenderState& s = RenderState::Current();
    return s.forcedLevel >= 0 ? s.forcedLevel : s.qualityLevel;
}

void QualitySettings::SetQualityLevel(int32_t index) {
    RenderState::Current().qualityLevel = std::clamp(index, 0, int32_t(levels().size()) - 1);
}

void QualitySettings::ForceQualityLevel(int32_t index) {
    RenderState::Current().forcedLevel =
        index < 0 ? -1 : std::clamp(index, 0, int32_t(levels().size()) - 1);
}

const QualityLevel& QualitySettings::current() {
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
