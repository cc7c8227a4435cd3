/*
 * Runs RegisterCollider on a registry only when FirstRegistration accepts this folder's path as
 * new.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterPhysicsTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/physics")) return;
    platform::RegisterCollider(registry);
}

}  // namespace platform
