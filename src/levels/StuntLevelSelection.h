// StuntLevelSelection: the level panel of one championship. It holds the
// championship's level list and the panel's level buttons; whenever the
// panel is shown it reloads the list's stored progress and refreshes every
// button. Picking a level (StuntLevelUI.LoadLevel) makes it the list's
// current level and sends the player through a loading screen into the
// championship's scene, whose level manager plays the list's current level.
//
// A pick while a scene load runs is refused: the scene on its way must play
// the level that was current when its load began.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/LevelsData.h"
#include "platform/scene/Component.h"
#include "scenes/SceneType.h"

class StuntLevelUI;

class StuntLevelSelection : public platform::Component {
  public:
    SceneType championship = SceneType::UKChamionShip;
    // The loading screen shown on the way into the championship.
    int32_t loadingScreenIndex = 0;

    void OnCreate() override { LoadLevelData(); }
    void OnActivate() override;

    void LoadLevelData();
    void LoadUIData();
    void SetCurrentLevelIndex(int32_t index);

    ZAROZURIV::LevelManagement::LevelsData* levels() const { return levelsData.get(); }
    int32_t CurrentLevelIndex() const { return currentLevelIndex; }

  private:
    platform::Ref<ZAROZURIV::LevelManagement::LevelsData> levelsData;
    int32_t currentLevelIndex = 0;
    std::vector<platform::Ref<StuntLevelUI>> levelsUI;

    friend void RegisterStuntLevelSelection(platform::TypeRegistry& registry);
};
