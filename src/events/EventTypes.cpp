#include "events/EventTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterEventTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/events")) return;
    ZAROZURIV::Events::RegisterBrixEvent(registry);
    ::RegisterCustomEvents(registry);
    ZAROZURIV::Events::RegisterEventChannels(registry);
    ZAROZURIV::Events::RegisterEventListeners(registry);
    ::RegisterScriptedEvents(registry);
    ::RegisterTriggers(registry);
}

}  // namespace Game
