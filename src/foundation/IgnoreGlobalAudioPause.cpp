/*
 * On creation it finds an AudioSource on its own scene object and tells it to ignore the global
 * pause. Without an object or a source it does nothing, and a source added afterwards is not
 * picked up.
 */
#include "foundation/IgnoreGlobalAudioPause.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::Utils {

void IgnoreGlobalAudioPause::OnCreate() {
    if (platform::SceneObject* object = sceneObject())
        if (auto* source = object->GetComponent<platform::AudioSource>())
            source->ignoreGlobalPause(true);
}

void RegisterIgnoreGlobalAudioPause(platform::TypeRegistry& registry) {
    platform::RegisterType<IgnoreGlobalAudioPause>(registry,
                                                   "ZAROZURIV::Utils::IgnoreGlobalAudioPause")
        .Base<platform::Component>()
        .Done();
}

}  // namespace ZAROZURIV::Utils
