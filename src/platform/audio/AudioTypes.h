// AudioTypes: the types of src/platform/audio (components, data assets, records and
// enumerations) and the function that registers them. RegisterAudioTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// AudioTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/audio into `registry`; a second call does nothing.
void RegisterAudioTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterAudioTypes only.
void RegisterAudioClip(platform::TypeRegistry& registry);
void RegisterAudioSource(platform::TypeRegistry& registry);
void RegisterAudioSystem(platform::TypeRegistry& registry);
void RegisterSoundEffect(platform::TypeRegistry& registry);

}  // namespace platform
