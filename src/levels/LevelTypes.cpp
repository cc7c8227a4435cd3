/*
 * Registers the level types with the type registry through one entry point, so a caller needs no
 * knowledge of the separate register functions.
 */
#include "levels/LevelTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterLevelTypes(platform::TypeRegistry& registry) {
    // The guard stands before the first call, so a repeated pass returns before registering a type
    // again.
    if (!registry.FirstRegistration("src/levels")) return;
    Game::RegisterChampionShipItemUI(registry);
    Game::RegisterChampionshipStarter(registry);
    Game::RegisterFinishCards(registry);
    ZAROZURIV::LevelManagement::RegisterLevel(registry);
    ZAROZURIV::LevelManagement::RegisterLevelData(registry);
    ZAROZURIV::LevelManagement::RegisterLevelManager(registry);
    ZAROZURIV::LevelManagement::RegisterLevelSelection(registry);
    ZAROZURIV::LevelManagement::RegisterLevelUI(registry);
    ZAROZURIV::LevelManagement::RegisterLevelsData(registry);
    ZAROZURIV::LevelManagement::RegisterModeManager(registry);
    Game::RegisterNotFitPopUp(registry);
    ::RegisterPrisonLevelManager(registry);
    // The calls that begin with a bare :: reach functions in the global namespace, outside the two
    // namespaces used above.
    Game::RegisterShowsOnReturn(registry);
    ::RegisterStuntLevelSelection(registry);
    ::RegisterStuntLevelUI(registry);
}

}  // namespace Game
