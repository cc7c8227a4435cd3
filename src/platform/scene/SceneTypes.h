// SceneTypes: the types of src/platform/scene (components, data assets, records and
// enumerations) and the function that registers them. RegisterSceneTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// SceneTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/scene into `registry`; a second call does nothing.
void RegisterSceneTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterSceneTypes only.
void RegisterComponent(platform::TypeRegistry& registry);
void RegisterSceneService(platform::TypeRegistry& registry);

}  // namespace platform
