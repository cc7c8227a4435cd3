/*
 * Runs the folder's four Register functions in turn, behind a check that the registry keys by the
 * folder's path.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAudioTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/audio")) return;
    platform::RegisterAudioClip(registry);
    platform::RegisterAudioSource(registry);
    platform::RegisterAudioSystem(registry);
    platform::RegisterSoundEffect(registry);
}

}  // namespace platform
