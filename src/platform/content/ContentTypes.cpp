/*
 * Hands the registry to each class file's Register function, with the folder path as the key
 * against repeats.
 */
#include "platform/content/ContentTypes.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

void RegisterContentTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/platform/content")) return;
    platform::RegisterBuiltinTypes(registry);
}

}  // namespace platform
