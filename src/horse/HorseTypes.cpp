/*
 * Gathers the Register functions of the folder's class files, which live in three different
 * scopes, behind a single entry point.
 */
#include "horse/HorseTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterHorseTypes(platform::TypeRegistry& registry) {
    // The folder path is the key for the whole group. It is asked for before anything is added, so
    // a repeated call returns without registering a type twice.
    if (!registry.FirstRegistration("src/horse")) return;
    ZAROZURIV::UI::RegisterBarUI(registry);
    Game::RegisterBuyable(registry);
    Game::RegisterCountingStatLabel(registry);
    Game::RegisterGameManager(registry);
    Game::RegisterGameUtils(registry);
    ::RegisterHealthBarDisplay(registry);
    Game::RegisterHorse(registry);
    Game::RegisterHorseDataSO(registry);
    Game::RegisterHorseLockBadge(registry);
    Game::RegisterHorseSelection(registry);
    ZAROZURIV::Utils::RegisterMaterialChanger(registry);
    Game::RegisterOwnedHorse(registry);
    Game::RegisterPriceShortfall(registry);
    Game::RegisterStatItemUI(registry);
    Game::RegisterStatsUIManager(registry);
    Game::RegisterUIFollowAnimation(registry);
}

}  // namespace Game
