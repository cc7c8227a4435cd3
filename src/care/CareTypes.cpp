#include "care/CareTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterCareTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/care")) return;
    ::RegisterAIHelper(registry);
    ::RegisterClean(registry);
    ::RegisterFeed(registry);
    ::RegisterFeedSystem(registry);
    ::RegisterHorseAI(registry);
    Game::RegisterHorseErrands(registry);
    Game::RegisterScoopOverFeeds(registry);
    ::RegisterWashing(registry);
    ::RegisterWaypointsContainer(registry);
}

}  // namespace Game
