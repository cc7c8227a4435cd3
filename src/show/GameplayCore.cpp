/*
 * Joins the run's interface to the game manager: the jump control is passed on to it, and a pause
 * switches time, sound, the run and the controls together. Score feedback is picked from the
 * jump's rating.
 */
#include "show/GameplayCore.h"

#include "horse/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

// With no game manager in the scene the press is dropped.
void GameplayCore::Jump() {
    if (Game::GameManager* game = Game::GameManager::Instance()) game->Jump();
}

void GameplayCore::PauseGame(bool active) {
    platform::Time::timeScale(active ? 0.0f : 1.0f);
    platform::AudioListener::pause(active);
    // Resuming sets isPlaying again only for a run that hasn't finished, while time and sound come
    // back either way.
    if (Game::GameManager* game = Game::GameManager::Instance())
        game->isPlaying = !active && !game->runFinished();
    EnableControls(!active);
}

void GameplayCore::EnableControls(bool active) {
    // An unassigned gameplayUI is skipped, so scenes without riding controls can still pause.
    if (gameplayUI) gameplayUI->SetActive(active);
}

void GameplayCore::ShowJumpScore(int32_t score) {
    const platform::Ref<platform::SceneObject>* shown = score == 0   ? &badScore
                                                        : score == 1 ? &goodScore
                                                        : score == 2 ? &perfectScore
                                                                     : nullptr;
    // Two checks are needed: shown is null for a score outside 0 to 2, and *shown is empty when
    // that feedback object isn't assigned.
    if (shown && *shown) (*shown)->SetActive(true);
}

void RegisterGameplayCore(platform::TypeRegistry& registry) {
    platform::RegisterType<GameplayCore>(registry, "GameplayCore")
        .Base<platform::Component>()
        .Field("destroyOnLoad", &GameplayCore::destroyOnLoad)
        .Field("gameplayUI", &GameplayCore::gameplayUI)
        .Field("jumpSlider", &GameplayCore::jumpSlider)
        .Field("perfectScore", &GameplayCore::perfectScore)
        .Field("goodScore", &GameplayCore::goodScore)
        .Field("badScore", &GameplayCore::badScore)
        .Property("Instance", &GameplayCore::Instance)
        .Operation("Jump", &GameplayCore::Jump)
        .Operation("PauseGame", &GameplayCore::PauseGame)
        .Operation("EnterGameplay", &GameplayCore::EnterGameplay)
        .Operation("EnableControls", &GameplayCore::EnableControls)
        .Operation("ShowJumpScore", &GameplayCore::ShowJumpScore)
        .Done();
}
