// PrisonLevelManager: the show game's level flow. It loads its list's stored
// progress before the level is set up and saves it when it goes away; a won
// run completes the level and unlocks the next, a lost one only saves the
// best score. The round's interstitial is asked for when the player leaves
// the result card (Restart, Next or the menu), not over the card. Restart and next level cost the
// current horse the level's entry costs and leave through the loader's first
// loading screen (the shows' one); a horse that cannot pay gets
// `requirementsNotMet` instead. The way back to the main menu (the menu
// buttons, or Next after the last level) goes through `menuLoadingIndex`.
//
// Each result is handled once and the scene is left once: a second report,
// or a second tap on Restart or Next while the scene is being left (or a
// load runs), changes nothing.
#pragma once

#include "horse/JumpRunPeers.h"
#include "levels/LevelManager.h"

namespace Game {
class HorseDataSO;
}

class PrisonLevelManager : public ZAROZURIV::LevelManagement::LevelManager,
                           public Game::JumpRunStars {
  public:
    platform::Ref<platform::SceneObject> requirementsNotMet;
    // The loading screen shown on the way to the main menu (the stable's).
    int32_t menuLoadingIndex = 0;

    void OnCreate() override;
    void OnDeactivate() override { SaveLevelData(); }

    void StartLevel() override;
    void FinishLevel() override;
    void LevelFailed() override;
    void RestartLevel() override;
    void LoadNextLevel() override;

    // The run's stars become the current level's score.
    void SetStar(int32_t value) override;
    ZAROZURIV::LevelManagement::LevelData* CurrentLevelData() const;
    void SaveLevelData();
    void LoadLevelData();
    // To the main menu through the loading screen, without any cost.
    void BackToMenu();
    // The round has its result (won or failed): leaving loses nothing.
    bool resultHandled() const { return resultHandled_; }

  private:
    // Pays `level`'s entry costs from the current horse, or shows
    // requirementsNotMet; false when the scene must not be left.
    bool PayEntry(const ZAROZURIV::LevelManagement::LevelData* level);
    bool CanLeave() const;
    // Leaving after a result: the round's interstitial, once.
    void LeaveResult();

    bool resultHandled_ = false;
    bool resultAdShown_ = false;
    bool leaving_ = false;
};
