// InputTypes: the types of src/platform/input (components, data assets, records and
// enumerations) and the function that registers them. RegisterInputTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// InputTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/input into `registry`; a second call does nothing.
void RegisterInputTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterInputTypes only.
void RegisterInputSystem(platform::TypeRegistry& registry);

}  // namespace platform
