// ContentTypes: the types of src/platform/content (components, data assets, records and
// enumerations) and the function that registers them. RegisterContentTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// ContentTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/content into `registry`; a second call does nothing.
void RegisterContentTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterContentTypes only.
void RegisterBuiltinTypes(platform::TypeRegistry& registry);

}  // namespace platform
