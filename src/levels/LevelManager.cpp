/*
 * Builds the current level of a list and drives its start and the ways out of the scene. Creation
 * runs SetUp, which clears old levels, clones the template, fills the panels and may start the
 * level. The list's index is shared state: SetUp reads it, and LoadNextLevel moves it before
 * leaving, so a later SetUp on that list can build a different level. Most steps are virtual, but
 * SetUp itself is not.
 */
#include "levels/LevelManager.h"

#include "levels/LevelScenes.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace ZAROZURIV::LevelManagement {

using platform::Log;

void LevelManager::OnCreate() {
    SetUp();
}

void LevelManager::SetUp() {
    DestroyAllLevels();
    LevelData* level = levelsData ? levelsData->CurrentLevel() : nullptr;
    if (!levelsData) Log::Warning("LevelManager: no level list is set; no level is made", this);
    if (level && level->LevelTemplate()) {
        // The copy is what gets played: currentLevel refers to the Level on the clone, not to the
        // one on the template.
        platform::SceneObject* clone =
            platform::Engine::Get().Instantiate(*level->LevelTemplate()->sceneObject());
        currentLevel = clone ? clone->GetComponent<Level>() : nullptr;
    } else if (level) {
        Log::Warning(
            Log::Format("LevelManager: level {0} has no template; no level is made", level->name()),
            this);
    }
    // The panels are filled even when there is no list or no current level, so SetLevelUIData must
    // accept null.
    for (LevelUI* panel : {levelStartUI.get(), levelFinishedUI.get(), levelFailedUI.get()})
        if (panel) panel->SetLevelUIData(level);
    // Kept as the last step, so the start finds currentLevel and the panels already set.
    if (triggerStartOnCreation) StartLevel();
}

void LevelManager::SetCurrentLevelIndex(int32_t index) {
    if (levelsData) levelsData->SetCurrentLevelIndex(index);
}

void LevelManager::StartLevel() {
    // The manager's listeners run first, then the level's own start, both before time stops.
    // Scaled time then stands still until something sets the scale again.
    onLevelStart.Invoke();
    if (currentLevel) currentLevel->StartLevel();
    platform::Time::timeScale(0);
}

// The list's index is left as it is, so the reloaded scene asks for the same level.
void LevelManager::RestartLevel() {
    LevelScenes::ToolkitLoadScene(LevelScenes::ActiveSceneIndex());
}

void LevelManager::LoadNextLevel() {
    if (levelsData) {
        // From index 1 this asks for index 2 and unlocks the level found there; if the list gives
        // no level, nothing is unlocked. Scene 0 is requested either way.
        levelsData->SetCurrentLevelIndex(levelsData->CurrentLevelIndex() + 1);
        if (LevelData* next = levelsData->CurrentLevel()) next->Unlock(true);
    }
    LevelScenes::ToolkitLoadScene(0);
}

// Destroys the whole object that carries each Level, so a Level must not sit on the manager's own
// object.
void LevelManager::DestroyAllLevels() {
    // This object and its active descendants.
    for (Level* l : sceneObject()->GetComponentsInChildren<Level>())
        platform::Engine::Get().Destroy(l->sceneObject());
}

void RegisterLevelManager(platform::TypeRegistry& registry) {
    platform::RegisterType<LevelManager>(registry, "ZAROZURIV::LevelManagement::LevelManager")
        .Base<platform::Component>()
        .Field("levelsData", &LevelManager::levelsData)
        .Field("triggerStartOnCreation", &LevelManager::triggerStartOnCreation)
        .Field("onLevelStart", &LevelManager::onLevelStart)
        .Field("onLevelFinished", &LevelManager::onLevelFinished)
        .Field("onLevelFailed", &LevelManager::onLevelFailed)
        .Field("levelStartUI", &LevelManager::levelStartUI)
        .Field("levelFailedUI", &LevelManager::levelFailedUI)
        .Field("levelFinishedUI", &LevelManager::levelFinishedUI)
        .Field("currentLevel", &LevelManager::currentLevel)
        .Operation("SetCurrentLevelIndex", &LevelManager::SetCurrentLevelIndex)
        .Operation("StartLevel", &LevelManager::StartLevel)
        .Operation("FinishLevel", &LevelManager::FinishLevel)
        .Operation("LevelFailed", &LevelManager::LevelFailed)
        .Operation("RestartLevel", &LevelManager::RestartLevel)
        .Operation("LoadNextLevel", &LevelManager::LoadNextLevel)
        .Operation("DestroyAllLevels", &LevelManager::DestroyAllLevels)
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
