/*
 * Links activation, deactivation and button calls to the save system, and supplies the asset's
 * state as this component's share of a save. OnCreate has to run first, since the forwarding
 * methods do nothing while saveSystem is empty.
 */
#include "foundation/GameDataManager.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"

namespace ZAROZURIV::Core {

using DataManagement::SaveSystem::BrixSaveSystem;
using DataManagement::SaveSystem::RequireEntry;
using platform::SaveValue;

void GameDataManager::OnCreate() {
    saveSystem = object().GetComponentInChildren<BrixSaveSystem>();
    // Without an asset the log output keeps whatever state it had.
    if (gameData) platform::Log::enabled(gameData->debugMode);
}

void GameDataManager::OnActivate() {
    if (autoLoad) Load();
}

void GameDataManager::OnDeactivate() {
    if (autoSave) Save();
}

void GameDataManager::Save() {
    if (saveSystem) saveSystem->Save();
}

void GameDataManager::Load() {
    if (saveSystem) saveSystem->Load();
}

bool GameDataManager::SaveFileExists() {
    // Answers false when no save system was found, the same as for a file that does not exist.
    return saveSystem && saveSystem->SaveFileExists();
}

void GameDataManager::DeleteSaveFile() {
    if (saveSystem) saveSystem->Delete();
}

SaveValue GameDataManager::CaptureState() {
    platform::SaveDictionary state;
    // Without an asset the entry is left out, and the result is an empty dictionary.
    if (gameData) state.Set("gameDATA", gameData->CaptureState());
    return state;
}

void GameDataManager::RestoreState(const SaveValue& state) {
    // The entry is required before gameData is looked at, so a state lacking it is refused even
    // when there is no asset to restore.
    const SaveValue& data = RequireEntry(state, "gameDATA", SaveValue::Kind::Dictionary);
    if (gameData) gameData->RestoreState(data);
}

void RegisterGameDataManager(platform::TypeRegistry& registry) {
    platform::RegisterType<GameDataManager>(registry, "ZAROZURIV::Core::GameDataManager")
        .Base<platform::Component>()
        .Field("autoSave", &GameDataManager::autoSave)
        .Field("autoLoad", &GameDataManager::autoLoad)
        .Field("gameData", &GameDataManager::gameData)
        .Operation("Save", &GameDataManager::Save)
        .Operation("Load", &GameDataManager::Load)
        .Operation("DeleteSaveFile", &GameDataManager::DeleteSaveFile)
        .Done();
}

}  // namespace ZAROZURIV::Core
