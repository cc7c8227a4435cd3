// HorseTypes: the types of src/horse (components, data assets, records and
// enumerations) and the function that registers them. RegisterHorseTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// HorseTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/horse into `registry`; a second call does nothing.
void RegisterHorseTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterHorseTypes only.
void RegisterBuyable(platform::TypeRegistry& registry);
void RegisterCountingStatLabel(platform::TypeRegistry& registry);
void RegisterGameManager(platform::TypeRegistry& registry);
void RegisterGameUtils(platform::TypeRegistry& registry);
void RegisterHorse(platform::TypeRegistry& registry);
void RegisterHorseDataSO(platform::TypeRegistry& registry);
void RegisterHorseLockBadge(platform::TypeRegistry& registry);
void RegisterHorseSelection(platform::TypeRegistry& registry);
void RegisterOwnedHorse(platform::TypeRegistry& registry);
void RegisterPriceShortfall(platform::TypeRegistry& registry);
void RegisterStatItemUI(platform::TypeRegistry& registry);
void RegisterStatsUIManager(platform::TypeRegistry& registry);
void RegisterUIFollowAnimation(platform::TypeRegistry& registry);

}  // namespace Game

void RegisterHealthBarDisplay(platform::TypeRegistry& registry);

namespace ZAROZURIV::UI {
void RegisterBarUI(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::UI

namespace ZAROZURIV::Utils {
void RegisterMaterialChanger(platform::TypeRegistry& registry);
}  // namespace ZAROZURIV::Utils
