// StuntLevelUI: one level button of a championship panel. It shows its
// level's lock, the stars of the level's best score and, where the button
// goes through the ChampionshipStarter, the level's entry costs; it is
// interactable only while the level is unlocked. A click enters the level
// through the starter (which tests and pays the costs first) or directly;
// entering asks the panel (the StuntLevelSelection above it) to make the
// level current and load its championship.
//
// Stars are only ever switched on: a star shown once stays shown, as the
// best score never drops. However high a stored score is, no more stars are
// shown than the button has.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/BrixUIElement.h"
#include "levels/LevelData.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

class StuntLevelSelection;

class StuntLevelUI : public ZAROZURIV::UI::BrixUIElement {
  public:
    int32_t levelDataIndex = 0;
    platform::Ref<ZAROZURIV::LevelManagement::LevelData> levelData;
    platform::Ref<platform::SceneObject> lockedStatusObj;  // optional
    std::vector<platform::Ref<platform::SceneObject>> stars;
    bool useChampionshipStarter = false;
    platform::Ref<platform::ui::Text> energyCost;
    platform::Ref<platform::ui::Text> healthCost;
    platform::Ref<platform::ui::Text> loveCost;

    void OnCreate() override;
    void OnActivate() override { UpdateUI(); }

    void SetLevelData(ZAROZURIV::LevelManagement::LevelData* data) { levelData = data; }
    void UpdateUI();
    void OnLevelClicked();
    void LoadLevel();

    // The panel found on creation.
    StuntLevelSelection* selection() const;

  protected:
    platform::Ref<StuntLevelSelection> stuntLevelSelection;

  private:
    friend void RegisterStuntLevelUI(platform::TypeRegistry& registry);
};
