/*
 * Removes the component's scene object after a delay: activation, if enabled, or a direct call
 * schedules Dump through Descruct, and Dump has the engine destroy the object.
 */
#include "utils/SelfDestruct.h"

#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void SelfDestruct::OnActivate() {
    if (playOnActivation) Descruct();
}

// Dump is requested by name, so this text must change together with the method's registered name.
void SelfDestruct::Descruct() {
    Invoke("Dump", _delay);
}

void SelfDestruct::Disable() {
    sceneObject()->SetActive(false);
}

void SelfDestruct::Dump() {
    platform::Engine::Get().Destroy(sceneObject());
}

void RegisterSelfDestruct(platform::TypeRegistry& registry) {
    platform::RegisterType<SelfDestruct>(registry, "SelfDestruct")
        .Base<platform::Component>()
        .Field("playOnActivation", &SelfDestruct::playOnActivation)
        .Field("_delay", &SelfDestruct::_delay)
        .Operation("Descruct", &SelfDestruct::Descruct)
        .Operation("Disable", &SelfDestruct::Disable)
        .Operation("Dump", &SelfDestruct::Dump)
        .Done();
}
