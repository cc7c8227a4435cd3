/*
 * Registers this folder's application types with a registry, once however often it is called.
 */
#include "platform/app/AppTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAppTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/app")) return;
    platform::RegisterApplication(registry);
}

}  // namespace platform
