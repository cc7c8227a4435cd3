/*
 * Ask either leaves at once or opens the question, whose answers come back through Leave and Stay.
 * The level manager is looked up afresh on each call, so no reference to it is kept between calls.
 */
#include "show/LeaveRound.h"

#include "horse/GameManager.h"
#include "levels/PrisonLevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "show/GameplayCore.h"

namespace Game {

void RegisterLeaveRound(platform::TypeRegistry& registry) {
    platform::RegisterType<LeaveRound>(registry, "Game::LeaveRound")
        .Base<platform::Component>()
        .Field("confirm", &LeaveRound::confirm)
        .Field("pausePanel", &LeaveRound::pausePanel)
        .Field("onLeave", &LeaveRound::onLeave)
        .Operation("Ask", &LeaveRound::Ask)
        .Operation("Leave", &LeaveRound::Leave)
        .Operation("Stay", &LeaveRound::Stay)
        .Done();
}

namespace {
PrisonLevelManager* Manager() {
    platform::Engine* engine = platform::Engine::Current();
    return engine ? engine->FindFirst<PrisonLevelManager>() : nullptr;
}
}  // namespace

void LeaveRound::Ask() {
    PrisonLevelManager* manager = Manager();
    if (!manager) {
        platform::Log::Warning("LeaveRound: there is no PrisonLevelManager in the scene", this);
        return;
    }
    platform::SceneObject* question = confirm.get();
    // Without a question panel there is nothing to answer, so this leaves directly instead of
    // stranding the player.
    if (manager->resultHandled() || !question) {
        manager->BackToMenu();
        return;
    }
    // The horse does not ride on under the question.
    Game::GameManager* game = Game::GameManager::Instance();
    // A ride that is not under way is not paused, and the question then opens without the pause
    // panel.
    if (game && game->isPlaying) {
        if (GameplayCore* core = GameplayCore::Instance()) core->PauseGame(true);
        if (platform::SceneObject* pause = pausePanel.get()) pause->SetActive(true);
    }
    question->SetActive(true);
}

void LeaveRound::Leave() {
    // Authored calls and listeners added in code both count as a way out. BackToMenu is only the
    // fallback, so the two never run together.
    if (!onLeave.calls.empty() || onLeave.listenerCount() > 0) {
        onLeave.Invoke();
        return;
    }
    if (PrisonLevelManager* manager = Manager()) manager->BackToMenu();
}

// Closes the question alone: the pause made by Ask and its panel stay, and the ride does not
// resume from here.
void LeaveRound::Stay() {
    if (platform::SceneObject* question = confirm.get()) question->SetActive(false);
}

}  // namespace Game
