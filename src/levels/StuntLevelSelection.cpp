/*
 * Refreshes a championship's level buttons from stored progress and turns a pick into a scene
 * load. Activation first loads the records and then updates the buttons, which would otherwise
 * show old progress. A pick travels through SetCurrentLevelIndex into the shared list and then to
 * the scene manager.
 */
#include "levels/StuntLevelSelection.h"

#include "levels/StuntLevelUI.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "scenes/StuntSceneManager.h"

using platform::Log;

void StuntLevelSelection::OnActivate() {
    LoadLevelData();
    LoadUIData();
}

void StuntLevelSelection::LoadLevelData() {
    if (levelsData) levelsData->LoadData();
}

void StuntLevelSelection::LoadUIData() {
    for (auto& button : levelsUI)
        if (button) button->UpdateUI();
}

void StuntLevelSelection::SetCurrentLevelIndex(int32_t index) {
    StuntSceneManager* scenes = StuntSceneManager::Instance();
    // Checked before anything is stored, so a refused pick leaves both indices alone.
    if (scenes && scenes->IsLoading()) return;
    // Kept as given, while the list clamps its own copy: with five levels, 9 stays 9 here and
    // becomes 4 there.
    currentLevelIndex = index;
    if (levelsData) levelsData->SetCurrentLevelIndex(index);
    // Without a scene manager the pick is still recorded, but no load starts.
    if (scenes) {
        scenes->isFakeLoading = false;
        scenes->loadSceneMode = platform::LoadSceneMode::Single;
        scenes->sceneToLoad = championship;
        scenes->currentLoadingIndex = loadingScreenIndex;
        scenes->ShowLoadingScreen(true);
    }
    Log::Info(Log::Format("{0} {1}", platform::EnumName(championship), currentLevelIndex),
              sceneObject());
}

void RegisterStuntLevelSelection(platform::TypeRegistry& registry) {
    platform::RegisterType<StuntLevelSelection>(registry, "StuntLevelSelection")
        .Base<platform::Component>()
        .Field("championship", &StuntLevelSelection::championship)
        .Field("levelsData", &StuntLevelSelection::levelsData)
        .Field("currentLevelIndex", &StuntLevelSelection::currentLevelIndex)
        .Field("levelsUI", &StuntLevelSelection::levelsUI)
        .Field("loadingScreenIndex", &StuntLevelSelection::loadingScreenIndex)
        .Operation("LoadLevelData", &StuntLevelSelection::LoadLevelData)
        .Operation("LoadUIData", &StuntLevelSelection::LoadUIData)
        .Operation("SetCurrentLevelIndex", &StuntLevelSelection::SetCurrentLevelIndex)
        .Done();
}
