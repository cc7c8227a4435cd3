/*
 * Registers the two marker components by name alone, with no fields or operations, and the
 * StringSO data asset along with its value.
 */
#include "utils/Markers.h"

#include "platform/core/TypeRegistry.h"
#include "utils/StringSO.h"

void RegisterMarkers(platform::TypeRegistry& registry) {
    platform::RegisterType<Spawner>(registry, "Spawner").Base<platform::Component>().Done();
    platform::RegisterType<RandomPositionmatcher>(registry, "RandomPositionmatcher")
        .Base<platform::Component>()
        .Done();
    platform::RegisterType<StringSO>(registry, "StringSO")
        .Base<platform::DataAsset>()
        .Field("value", &StringSO::value)
        .Done();
}
