// SceneTypes: the types of src/scenes (components, data assets, records and
// enumerations) and the function that registers them. RegisterSceneTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// SceneTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/scenes into `registry`; a second call does nothing.
void RegisterSceneTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterSceneTypes only.
void RegisterBackKeyEvent(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterFader(platform::TypeRegistry& registry);
void RegisterStuntSceneLoader(platform::TypeRegistry& registry);
void RegisterStuntSceneManager(platform::TypeRegistry& registry);

namespace ZAROZURIV::LevelManagement {
void RegisterBrixSceneManager(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::LevelManagement

namespace ZAROZURIV::Utils::MiniComponents::LevelManagement {
void RegisterSceneLoader(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Utils::MiniComponents::LevelManagement

namespace ZAROZURIV::Utils::MiniComponents::Misc {
void RegisterTimeScaleChanger(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Utils::MiniComponents::Misc
