// AppTypes: the types of src/platform/app (components, data assets, records and
// enumerations) and the function that registers them. RegisterAppTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// AppTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/app into `registry`; a second call does nothing.
void RegisterAppTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterAppTypes only.
void RegisterApplication(platform::TypeRegistry& registry);

}  // namespace platform
