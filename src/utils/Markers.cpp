/*
 * Registers two field-less components and the StringSO data asset with its value field, using
 * constants whose initialisers run for their side effect. Nothing here reads the constants
 * afterwards.
 */
#include "utils/Markers.h"

#include "platform/core/TypeRegistry.h"
#include "utils/StringSO.h"

namespace {
const bool registeredSpawner =
    platform::RegisterType<Spawner>("Spawner").Base<platform::Component>().Done();
const bool registeredMatcher =
    platform::RegisterType<RandomPositionmatcher>("RandomPositionmatcher")
        .Base<platform::Component>()
        .Done();
const bool registeredString = platform::RegisterType<StringSO>("StringSO")
                                  .Base<platform::DataAsset>()
                                  .Field("value", &StringSO::value)
                                  .Done();
}  // namespace
