// ZAROZURIV::Core::GameManager: the toolkit's service holder. A persistent
// singleton whose children carry the toolkit's services; on creation it finds
// the GameDataManager and the toolkit's scene loader (BrixSceneManager) among
// its own object and active descendants, and offers them to the toolkit.
#pragma once

#include "foundation/GameDataManager.h"
#include "foundation/Singleton.h"

namespace ZAROZURIV::LevelManagement {
class BrixSceneManager;
}

namespace ZAROZURIV::Core {

class GameManager : public Singleton<GameManager> {
  public:
    Core::GameDataManager* GameDataManager() const { return gameDataManager_.get(); }
    LevelManagement::BrixSceneManager* BrixSceneManager() const;

    void OnCreate() override;

  private:
    platform::Ref<Core::GameDataManager> gameDataManager_;
    platform::Ref<LevelManagement::BrixSceneManager> brixSceneManager_;
};

}  // namespace ZAROZURIV::Core
