/*
 * Carries one win or loss from the run to the scene's manager. FinishLevel and LevelFailed both
 * enter through LevelWin, which accepts the first report and starts the LevelEnd routine. After
 * the wait, that routine raises the level's own event and then calls the matching step on the
 * manager.
 */
#include "levels/Level.h"

#include "levels/PrisonLevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/time/RoutineScheduler.h"

namespace ZAROZURIV::LevelManagement {

using platform::Log;

void Level::StartLevel() {
    onLevelStart.Invoke();
}

void Level::LevelWin(bool win) {
    if (resultReported_) {
        Log::Warning(Log::Format("{0}: the level's result is already reported; this {1} is "
                                 "ignored",
                                 sceneObject() ? sceneObject()->name() : std::string("Level"),
                                 win ? "win" : "failure"),
                     this);
        return;
    }
    // Set before the routine starts, so a report made during the wait is already refused. It is
    // not cleared again, so another attempt needs a new Level object.
    resultReported_ = true;
    StartRoutine(LevelEnd(win));
}

platform::Routine Level::LevelEnd(bool win) {
    // The wait uses real time because LevelManager::StartLevel sets the time scale to 0, which
    // would hold up a scaled wait.
    co_await platform::WaitRealSeconds{kLevelEndDelay};
    if (win)
        onLevelFinished.Invoke();
    else
        onLevelFailed.Invoke();
    // The manager is looked up after the level's event, so listeners have already been called even
    // when no manager is found.
    platform::Engine* engine = platform::Engine::Current();
    auto* manager = engine ? engine->FindFirst<PrisonLevelManager>() : nullptr;
    if (!manager) {
        Log::Warning("There is no PrisonLevelManager in the scene to take the level's result",
                     this);
        co_return;
    }
    if (win)
        manager->FinishLevel();
    else
        manager->LevelFailed();
}

void RegisterLevel(platform::TypeRegistry& registry) {
    platform::RegisterType<Level>(registry, "ZAROZURIV::LevelManagement::Level")
        .Base<platform::Component>()
        .Field("onLevelStart", &Level::onLevelStart)
        .Field("onLevelFinished", &Level::onLevelFinished)
        .Field("onLevelFailed", &Level::onLevelFailed)
        .Property("resultReported", &Level::resultReported)
        .Operation("StartLevel", &Level::StartLevel)
        .Operation("FinishLevel", &Level::FinishLevel)
        .Operation("LevelFailed", &Level::LevelFailed)
        .Operation("LevelWin", &Level::LevelWin)
        .Done();
}

}  // namespace ZAROZURIV::LevelManagement
