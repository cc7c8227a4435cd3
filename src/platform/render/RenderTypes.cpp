/*
 * Registers the types of the render folder with one registry, passing it to the register functions
 * in turn once the folder's key has been claimed there for the first time.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterRenderTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/render")) return;
    platform::RegisterCamera(registry);
    platform::RegisterLight(registry);
    platform::RegisterMaterial(registry);
    platform::RegisterMesh(registry);
    platform::RegisterMeshRenderer(registry);
    platform::RegisterRenderSettings(registry);
    platform::RegisterSkinnedMeshRenderer(registry);
    platform::RegisterParticleSystem(registry);
}

}  // namespace platform
