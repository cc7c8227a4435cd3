// LevelTypes: the types of src/levels (components, data assets, records and
// enumerations) and the function that registers them. RegisterLevelTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// LevelTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/levels into `registry`; a second call does nothing.
void RegisterLevelTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterLevelTypes only.
void RegisterChampionShipItemUI(platform::TypeRegistry& registry);
void RegisterChampionshipStarter(platform::TypeRegistry& registry);
void RegisterFinishCards(platform::TypeRegistry& registry);
void RegisterNotFitPopUp(platform::TypeRegistry& registry);
void RegisterShowsOnReturn(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterPrisonLevelManager(platform::TypeRegistry& registry);
void RegisterStuntLevelSelection(platform::TypeRegistry& registry);
void RegisterStuntLevelUI(platform::TypeRegistry& registry);

namespace ZAROZURIV::LevelManagement {
void RegisterLevel(platform::TypeRegistry& registry);
void RegisterLevelData(platform::TypeRegistry& registry);
void RegisterLevelManager(platform::TypeRegistry& registry);
void RegisterLevelSelection(platform::TypeRegistry& registry);
void RegisterLevelUI(platform::TypeRegistry& registry);
void RegisterLevelsData(platform::TypeRegistry& registry);
void RegisterModeManager(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::LevelManagement
