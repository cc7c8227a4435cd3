/*
 * Runs a round from loading its progress to leaving its scene, guarded by three flags that nothing
 * here resets, so they hold for the component's life. FinishLevel or LevelFailed sets
 * resultHandled_. The ways out (RestartLevel, LoadNextLevel, BackToMenu) then share one order: ask
 * CanLeave, pay where entry costs apply, set leaving_, call LeaveResult, start the load.
 */
#include "levels/PrisonLevelManager.h"

#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "levels/EntryCosts.h"
#include "levels/LevelScenes.h"
#include "levels/NotFitPopUp.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

using platform::Log;
using ZAROZURIV::LevelManagement::EntryCosts;
using ZAROZURIV::LevelManagement::LevelData;
using ZAROZURIV::LevelManagement::LevelScenes;

void PrisonLevelManager::OnCreate() {
    LoadLevelData();
    SetUp();
}

void PrisonLevelManager::StartLevel() {
    // Listeners of onLevelStart run before the level itself starts.
    onLevelStart.Invoke();
    if (currentLevel) currentLevel->StartLevel();
}

void PrisonLevelManager::FinishLevel() {
    if (resultHandled_) {
        Log::Warning("PrisonLevelManager: the level's result is already handled", this);
        return;
    }
    // Set before the work below, so a report that arrives during it is already turned away.
    resultHandled_ = true;
    if (LevelData* level = CurrentLevelData()) level->Complete(true);
    if (levelsData) {
        // After the last level LevelAt gives null without a log, and nothing is unlocked.
        if (LevelData* next = levelsData->LevelAt(levelsData->CurrentLevelIndex() + 1))
            next->Unlock(true);
    }
    // Saved before the base class reacts, so the win is stored whatever that sets off.
    SaveLevelData();
    LevelManager::FinishLevel();
}

void PrisonLevelManager::LevelFailed() {
    if (resultHandled_) {
        Log::Warning("PrisonLevelManager: the level's result is already handled", this);
        return;
    }
    resultHandled_ = true;
    Log::Info("LevelFailed", this);
    LevelManager::LevelFailed();
    // Saved after the base class here, so changes it makes to the records are stored too.
    SaveLevelData();
}

// Leaving in mid-round, with no result yet, asks for no interstitial.
void PrisonLevelManager::LeaveResult() {
    // The round's interstitial comes as the player leaves its result card,
    // never over the card itself.
    if (!resultHandled_ || resultAdShown_) return;
    resultAdShown_ = true;
    LevelScenes::ShowLevelInterstitial();
}

bool PrisonLevelManager::CanLeave() const {
    return !leaving_ && !LevelScenes::LoadRunning();
}

// A missing level or horse refuses without the pop-up; that is shown just when TryPay fails.
bool PrisonLevelManager::PayEntry(const LevelData* level) {
    if (!level) return false;
    Game::GameManager* game = Game::GameManager::Instance();
    Game::HorseDataSO* horse = game ? game->selectedHorseData() : nullptr;
    if (!horse) {
        Log::Warning("PrisonLevelManager: there is no current horse to pay the entry costs", this);
        return false;
    }
    if (EntryCosts::TryPay(*level, *horse)) return true;
    Game::NotFitPopUp::Show(requirementsNotMet.get(), level);
    return false;
}

void PrisonLevelManager::RestartLevel() {
    if (!CanLeave()) return;
    // Paying is the last check: once the costs are taken, nothing below can refuse to leave.
    if (!PayEntry(CurrentLevelData())) return;
    leaving_ = true;
    LeaveResult();
    LevelScenes::ReloadLevelScene();
}

void PrisonLevelManager::LoadNextLevel() {
    if (!CanLeave() || !levelsData) return;
    const int32_t next = levelsData->CurrentLevelIndex() + 1;
    // With five levels, index 3 goes on to 4, while index 4 gives 5 and leads to the menu.
    // leaving_ must still be false here, or BackToMenu would refuse.
    if (next >= levelsData->count()) {
        BackToMenu();
        return;
    }
    // Paid before the index moves, so a horse that cannot pay stays on the current level.
    if (!PayEntry(levelsData->LevelAt(next))) return;
    levelsData->SetCurrentLevelIndex(next);
    leaving_ = true;
    LeaveResult();
    LevelScenes::ReloadLevelScene();
}

void PrisonLevelManager::BackToMenu() {
    if (!CanLeave()) return;
    leaving_ = true;
    LeaveResult();
    LevelScenes::LoadMainMenu(menuLoadingIndex);
}

// Does not save; FinishLevel, LevelFailed and OnDeactivate do.
void PrisonLevelManager::SetStar(int32_t value) {
    if (LevelData* level = CurrentLevelData()) level->SetScore(value);
}

LevelData* PrisonLevelManager::CurrentLevelData() const {
    return levelsData ? levelsData->CurrentLevel() : nullptr;
}

// Writes the whole list, because a win changes the next level's record as well as the current one.
void PrisonLevelManager::SaveLevelData() {
    if (levelsData) levelsData->SaveData();
}

void PrisonLevelManager::LoadLevelData() {
    if (levelsData) levelsData->LoadData();
}

void RegisterPrisonLevelManager(platform::TypeRegistry& registry) {
    platform::RegisterType<PrisonLevelManager>(registry, "PrisonLevelManager")
        .Base<ZAROZURIV::LevelManagement::LevelManager>()
        .Field("requirementsNotMet", &PrisonLevelManager::requirementsNotMet)
        .Field("menuLoadingIndex", &PrisonLevelManager::menuLoadingIndex)
        .Property("CurrentLevelData", &PrisonLevelManager::CurrentLevelData)
        .Operation("SetStar", &PrisonLevelManager::SetStar)
        .Operation("SaveLevelData", &PrisonLevelManager::SaveLevelData)
        .Operation("LoadLevelData", &PrisonLevelManager::LoadLevelData)
        .Operation("BackToMenu", &PrisonLevelManager::BackToMenu)
        .Done();
}
