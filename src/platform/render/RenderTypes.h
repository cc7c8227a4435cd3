// RenderTypes: the types of src/platform/render (components, data assets, records and
// enumerations) and the function that registers them. RegisterRenderTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// RenderTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/render into `registry`; a second call does nothing.
void RegisterRenderTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterRenderTypes only.
void RegisterCamera(platform::TypeRegistry& registry);
void RegisterLight(platform::TypeRegistry& registry);
void RegisterMaterial(platform::TypeRegistry& registry);
void RegisterMesh(platform::TypeRegistry& registry);
void RegisterMeshRenderer(platform::TypeRegistry& registry);
void RegisterRenderSettings(platform::TypeRegistry& registry);
void RegisterSkinnedMeshRenderer(platform::TypeRegistry& registry);
void RegisterParticleSystem(platform::TypeRegistry& registry);

}  // namespace platform
