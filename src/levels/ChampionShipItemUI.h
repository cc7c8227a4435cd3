// ChampionShipItemUI: the entry button of one championship on the shows
// screen. Each time it is shown it opens or closes by the progress of one
// level of another championship: that level completed (shouldBeCompleted)
// or merely unlocked. A closed entry is not interactable and shows its
// lock. The flags are read as they are in memory; the level's list loads
// them from the store when it is loaded, and the level flow keeps them
// current in play. Without a level the entry stays as authored.
#pragma once

#include "levels/LevelData.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace Game {

class ChampionShipItemUI : public platform::Component {
  public:
    platform::Ref<ZAROZURIV::LevelManagement::LevelData> level;
    bool shouldBeCompleted = false;
    platform::Ref<platform::SceneObject> lockedStatusObject;

    void OnActivate() override;

    bool IsOpen() const;

  private:
    friend void RegisterChampionShipItemUI(platform::TypeRegistry& registry);
};

}  // namespace Game
