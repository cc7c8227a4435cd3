#include "customisation/CustomisationTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterCustomisationTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/customisation")) return;
    Game::RegisterCustomization(registry);
    Game::RegisterCustomizationItemUI(registry);
    Game::RegisterHorseTack(registry);
    Game::RegisterUnlockableItems(registry);
}

}  // namespace Game
