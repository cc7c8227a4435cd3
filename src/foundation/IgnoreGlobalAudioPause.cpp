/*
 * Marks the neighbouring audio source as exempt from the global pause, once, at creation.
 */
#include "foundation/IgnoreGlobalAudioPause.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::Utils {

void IgnoreGlobalAudioPause::OnCreate() {
    // Without a scene object or a source nothing happens; a source added later is not picked up.
    if (platform::SceneObject* object = sceneObject())
        if (auto* source = object->GetComponent<platform::AudioSource>())
            source->ignoreGlobalPause(true);
}

namespace {
const bool registered =
    platform::RegisterType<IgnoreGlobalAudioPause>("ZAROZURIV::Utils::IgnoreGlobalAudioPause")
        .Base<platform::Component>()
        .Done();
}  // namespace

}  // namespace ZAROZURIV::Utils
