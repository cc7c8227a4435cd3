// ProgressTypes: the types of src/progress (components, data assets, records and
// enumerations) and the function that registers them. RegisterProgressTypes
// calls the Register function of each class file; Game::RegisterAllTypes
// (game/AllTypes.h) calls it once, after the folders this one builds on.
// A new class file declares its function here and calls it from
// ProgressTypes.cpp.
#pragma once

namespace platform {
class TypeRegistry;
}  // namespace platform

namespace Game {

// Registers every type of src/progress into `registry`; a second call does nothing.
void RegisterProgressTypes(platform::TypeRegistry& registry);

// One per class file, called by RegisterProgressTypes only.
void RegisterDailyCalendar(platform::TypeRegistry& registry);
void RegisterEconomySO(platform::TypeRegistry& registry);
void RegisterGoals(platform::TypeRegistry& registry);
void RegisterHorseLevels(platform::TypeRegistry& registry);
void RegisterHorseNeeds(platform::TypeRegistry& registry);
void RegisterLevelUpCard(platform::TypeRegistry& registry);
void RegisterNeedsLook(platform::TypeRegistry& registry);
void RegisterTrophyCabinet(platform::TypeRegistry& registry);

}  // namespace Game
