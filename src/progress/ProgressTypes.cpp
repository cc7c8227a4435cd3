#include "progress/ProgressTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterProgressTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/progress")) return;
    Game::RegisterDailyCalendar(registry);
    Game::RegisterEconomySO(registry);
    Game::RegisterGoals(registry);
    Game::RegisterHorseLevels(registry);
    Game::RegisterHorseNeeds(registry);
    Game::RegisterLevelUpCard(registry);
    Game::RegisterNeedsLook(registry);
    Game::RegisterTrophyCabinet(registry);
}

}  // namespace Game
