// FoundationTypes: the types of src/foundation (components, data assets, records and
// enumerations) and the function that registers them. RegisterFoundationTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// FoundationTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/foundation into `registry`; a second call does nothing.
void RegisterFoundationTypes(platform::TypeRegistry& registry);

}  // namespace Game

// One per class file, called by RegisterFoundationTypes only.

void RegisterPlayerPrefInt(platform::TypeRegistry& registry);

namespace Game::Utility {
void RegisterKeepAcrossScenes(platform::TypeRegistry& registry);
}  // namespace Game::Utility

namespace ZAROZURIV::Audio {
void RegisterBrixMusicPlayer(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Audio

namespace ZAROZURIV::Core {
void RegisterGameDataManager(platform::TypeRegistry& registry);
void RegisterGameManager(platform::TypeRegistry& registry);
void RegisterPersistentObjectsHandler(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Core

namespace ZAROZURIV::DataManagement {
void RegisterBrixSettings(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::DataManagement

namespace ZAROZURIV::DataManagement::SaveSystem {
void RegisterBrixSaveSystem(platform::TypeRegistry& registry);
void RegisterGameData(platform::TypeRegistry& registry);
void RegisterGenericSaveableObject(platform::TypeRegistry& registry);
void RegisterSaveSystem(platform::TypeRegistry& registry);
void RegisterSaveableEntity(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::DataManagement::SaveSystem

namespace ZAROZURIV::UI {
void RegisterBrixUIElement(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::UI

namespace ZAROZURIV::Utils {
void RegisterIgnoreGlobalAudioPause(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Utils
