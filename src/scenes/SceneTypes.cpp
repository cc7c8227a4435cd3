#include "scenes/SceneTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterSceneTypes(platform::TypeRegistry& registry) {
    if (!registry.FirstRegistration("src/scenes")) return;
    Game::RegisterBackKeyEvent(registry);
    ZAROZURIV::LevelManagement::RegisterBrixSceneManager(registry);
    ::RegisterFader(registry);
    ZAROZURIV::Utils::MiniComponents::LevelManagement::RegisterSceneLoader(registry);
    ::RegisterStuntSceneLoader(registry);
    ::RegisterStuntSceneManager(registry);
    ZAROZURIV::Utils::MiniComponents::Misc::RegisterTimeScaleChanger(registry);
}

}  // namespace Game
