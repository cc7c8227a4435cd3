/*
 * Registers the navigation mesh's types and then the agent's, behind a guard keyed by the folder's
 * path.
 */
#include "platform/navigation/NavigationTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterNavigationTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/navigation")) return;
    platform::RegisterNavMesh(registry);
    platform::RegisterNavigationAgent(registry);
}

}  // namespace platform
