/*
 * Registers the input types into a type registry, stopping early when FirstRegistration returns
 * false.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterInputTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/input")) return;
    platform::RegisterInputSystem(registry);
}

}  // namespace platform
