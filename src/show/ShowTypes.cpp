#include "show/ShowTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterShowTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/show")) return;
    Game::RegisterArenaLife(registry);
    ::RegisterGameplayCore(registry);
    Game::RegisterJumpControls(registry);
    Game::RegisterJumpReplay(registry);
    Game::RegisterJumpShow(registry);
    Game::RegisterKeyPressEvent(registry);
    Game::RegisterLeaveRound(registry);
    ::RegisterLevelCore(registry);
    ::RegisterLevelFinishUI(registry);
    ::RegisterPlayerController(registry);
    Game::RegisterShowFence(registry);
}

}  // namespace Game
