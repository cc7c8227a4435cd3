#include "utils/UtilityTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterUtilityTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/utils")) return;
    ::RegisterExitGame(registry);
    ZAROZURIV::Utils::RegisterFPSCounter(registry);
    ::RegisterMarkers(registry);
    ::RegisterOpenURL(registry);
    Game::RegisterPhysicsRaycasterHelper(registry);
    ::RegisterRandomObjectActivator(registry);
    ::RegisterSelfDestruct(registry);
    Game::RegisterSnapshot(registry);
}

}  // namespace Game
