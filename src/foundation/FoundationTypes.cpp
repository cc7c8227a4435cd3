/*
 * Gathers the registration of this folder's types into one call that hands the same registry to
 * each class file's own function.
 */
#include "foundation/FoundationTypes.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

// Calls are qualified: the argument would also find platform's functions of the
// same name.
void RegisterFoundationTypes(platform::TypeRegistry& registry) {
    // The folder name is the key that makes a repeated call return before any type is registered
    // twice.
    if (!registry.FirstRegistration("src/foundation")) return;
    // Declaring a function in the header is not enough: a type whose call is absent from this list
    // stays unregistered.
    ZAROZURIV::Audio::RegisterBrixMusicPlayer(registry);
    ZAROZURIV::DataManagement::SaveSystem::RegisterBrixSaveSystem(registry);
    ZAROZURIV::DataManagement::RegisterBrixSettings(registry);
    ZAROZURIV::UI::RegisterBrixUIElement(registry);
    ZAROZURIV::DataManagement::SaveSystem::RegisterGameData(registry);
    ZAROZURIV::Core::RegisterGameDataManager(registry);
    ZAROZURIV::Core::RegisterGameManager(registry);
    ZAROZURIV::DataManagement::SaveSystem::RegisterGenericSaveableObject(registry);
    ZAROZURIV::Utils::RegisterIgnoreGlobalAudioPause(registry);
    Game::Utility::RegisterKeepAcrossScenes(registry);
    ZAROZURIV::Core::RegisterPersistentObjectsHandler(registry);
    ::RegisterPlayerPrefInt(registry);
    ZAROZURIV::DataManagement::SaveSystem::RegisterSaveSystem(registry);
    ZAROZURIV::DataManagement::SaveSystem::RegisterSaveableEntity(registry);
}

}  // namespace Game
