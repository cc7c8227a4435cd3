#include "platform/ads/AdTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterAdTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/ads")) return;
    platform::RegisterAdOverlay(registry);
}

}  // namespace platform
