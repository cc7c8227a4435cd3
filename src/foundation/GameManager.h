// ZAROZURIV::Core::GameManager: the toolkit's service holder. A persistent
// singleton whose children carry the toolkit's services; on creation it finds
// the GameDataManager among its own object and active descendants. (The
// toolkit's scene loader is found the same way once it exists in the game.)
#pragma once

#include "foundation/GameDataManager.h"
#include "foundation/Singleton.h"

namespace ZAROZURIV::Core {

class GameManager : public Singleton<GameManager> {
  public:
    Core::GameDataManager* GameDataManager() const { return gameDataManager_.get(); }

    void OnCreate() override;

  private:
    platform::Ref<Core::GameDataManager> gameDataManager_;
};

}  // namespace ZAROZURIV::Core
