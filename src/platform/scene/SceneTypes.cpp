/*
 * Registers the component types, then the scene service, and does so once per registry however
 * often it is called.
 */
#include "platform/scene/SceneTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterSceneTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/scene")) return;
    platform::RegisterComponent(registry);
    platform::RegisterSceneService(registry);
}

}  // namespace platform
