// AdTypes: the types of src/platform/ads (components, data assets, records and
// enumerations) and the function that registers them. RegisterAdTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// AdTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/ads into `registry`; a second call does nothing.
void RegisterAdTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterAdTypes only.
void RegisterAdOverlay(platform::TypeRegistry& registry);

}  // namespace platform
