// GameDataManager: owns the toolkit's GameData asset and drives the
// BrixSaveSystem found on its own object or an active descendant: loads when
// activated (autoLoad), saves when deactivated (autoSave), and forwards the
// save, load and delete buttons. Its own part of the save state is the asset's
// state under "gameDATA". On creation it switches the platform's log output on
// or off by the asset's debugMode.
#pragma once

#include "foundation/BrixSaveSystem.h"
#include "foundation/GameData.h"
#include "foundation/ISaveable.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace ZAROZURIV::Core {

class GameDataManager : public platform::Component, public DataManagement::SaveSystem::ISaveable {
  public:
    bool autoSave = false;
    bool autoLoad = false;
    platform::Ref<DataManagement::SaveSystem::GameData> gameData;
    platform::Ref<DataManagement::SaveSystem::BrixSaveSystem> saveSystem;

    DataManagement::SaveSystem::GameData* GameData() const { return gameData.get(); }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void Save();
    void Load();
    bool SaveFileExists();
    void DeleteSaveFile();

    platform::SaveValue CaptureState() override;
    // "gameDATA" must be there (else SaveStateError).
    void RestoreState(const platform::SaveValue& state) override;
};

}  // namespace ZAROZURIV::Core
