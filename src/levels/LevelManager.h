// LevelManager: the toolkit's level flow for one level scene. On creation it
// removes any level authored under it, clones the template of its list's
// current level into the scene, hands that record to its start, finish and
// failure panels and, when so authored, starts the level. Its finish and
// failure steps raise its events; restart and next go through the
// toolkit's loader. PrisonLevelManager replaces these steps for the shows.
#pragma once

#include "levels/Level.h"
#include "levels/LevelUI.h"
#include "levels/LevelsData.h"

namespace ZAROZURIV::LevelManagement {

class LevelManager : public platform::Component {
  public:
    platform::Ref<LevelsData> levelsData;
    bool triggerStartOnCreation = false;
    platform::BindableEvent<> onLevelStart;
    platform::BindableEvent<> onLevelFinished;
    platform::BindableEvent<> onLevelFailed;
    platform::Ref<LevelUI> levelStartUI;     // optional
    platform::Ref<LevelUI> levelFailedUI;    // optional
    platform::Ref<LevelUI> levelFinishedUI;  // optional
    platform::Ref<Level> currentLevel;       // the clone made on creation

    void OnCreate() override;
    virtual void SetCurrentLevelIndex(int32_t index);
    virtual void StartLevel();
    virtual void FinishLevel() { onLevelFinished.Invoke(); }
    virtual void LevelFailed() { onLevelFailed.Invoke(); }
    virtual void RestartLevel();
    virtual void LoadNextLevel();
    virtual void DestroyAllLevels();

  protected:
    // Clones the current level and fills the panels; then starts the level
    // when so authored.
    void SetUp();
};

}  // namespace ZAROZURIV::LevelManagement
