// AnimationTypes: the types of src/platform/animation (components, data assets, records and
// enumerations) and the function that registers them. RegisterAnimationTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// AnimationTypes.cpp.
#pragma once

namespace platform {

class TypeRegistry;

// Registers every type of src/platform/animation into `registry`; a second call does nothing.
void RegisterAnimationTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterAnimationTypes only.
void RegisterAnimationController(platform::TypeRegistry& registry);
void RegisterControllers(platform::TypeRegistry& registry);
void RegisterHorseGait(platform::TypeRegistry& registry);
void RegisterParticleEffect(platform::TypeRegistry& registry);
void RegisterRiderPose(platform::TypeRegistry& registry);
void RegisterTimelinePlayer(platform::TypeRegistry& registry);

}  // namespace platform
