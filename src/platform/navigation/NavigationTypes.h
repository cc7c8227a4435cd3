// NavigationTypes: the types of src/platform/navigation (components, data assets, records and
// enumerations) and the function that registers them. RegisterNavigationTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// NavigationTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/navigation into `registry`; a second call does nothing.
void RegisterNavigationTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterNavigationTypes only.
void RegisterNavMesh(platform::TypeRegistry& registry);
void RegisterNavigationAgent(platform::TypeRegistry& registry);

}  // namespace platform
