/*
 * Gives the renderer its main light and lets scene content set the ambient colour. Sun() searches
 * the current engine's loaded objects on each call, while Environment pushes its colour into
 * RenderSettings on activation. The registration function exposes both components' fields.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"

namespace platform {

Vector3 Light::direction() const {
    const SceneObject* o = sceneObject();
    // A light without an object shines along +z, the same default that Camera::forward() uses.
    return o ? o->forward() : Vector3(0, 0, 1);
}

Light* Light::Sun() {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    Light* found = nullptr;
    engine->VisitLoaded(false, [&](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* l = dynamic_cast<Light*>(c.get());
                l && l->enabled() && l->type == LightType::Directional) {
                // The first match ends the walk, so with several directional lights the visiting
                // order decides, not their intensity.
                found = l;
                return false;
            }
        return true;
    });
    return found;
}

// The colour is handed over just at activation: editing the field later has no effect until the
// next one, and when several environments activate, the last one wins.
void Environment::OnActivate() {
    RenderSettings::ambientLight(ambientLight);
}

void RegisterLight(platform::TypeRegistry& registry) {
    RegisterEnum<LightType>(registry, "Render::LightType",
                            {{"Spot", LightType::Spot},
                             {"Directional", LightType::Directional},
                             {"Point", LightType::Point}});
    RegisterEnum<LightShadows>(
        registry, "Render::LightShadows",
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    RegisterType<Light>(registry, "Render::Light")
        .Base<Component>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Done();
    RegisterType<Environment>(registry, "Render::Environment")
        .Base<Component>()
        .Field("ambientLight", &Environment::ambientLight)
        .Done();
}

}  // namespace platform
