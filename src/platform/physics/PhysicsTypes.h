// PhysicsTypes: the types of src/platform/physics (components, data assets, records and
// enumerations) and the function that registers them. RegisterPhysicsTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// PhysicsTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/physics into `registry`; a second call does nothing.
void RegisterPhysicsTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterPhysicsTypes only.
void RegisterCollider(platform::TypeRegistry& registry);

}  // namespace platform
