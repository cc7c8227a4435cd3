// UtilityTypes: the types of src/utils (components, data assets, records and
// enumerations) and the function that registers them. RegisterUtilityTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// UtilityTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/utils into `registry`; a second call does nothing.
void RegisterUtilityTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterUtilityTypes only.
void RegisterPhysicsRaycasterHelper(platform::TypeRegistry& registry);
void RegisterSnapshot(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterExitGame(platform::TypeRegistry& registry);
void RegisterMarkers(platform::TypeRegistry& registry);
void RegisterOpenURL(platform::TypeRegistry& registry);
void RegisterRandomObjectActivator(platform::TypeRegistry& registry);
void RegisterSelfDestruct(platform::TypeRegistry& registry);

namespace ZAROZURIV::Utils {
void RegisterFPSCounter(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Utils
