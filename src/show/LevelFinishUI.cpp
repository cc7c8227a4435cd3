/*
 * Each time the panel becomes active, play is stopped and the stars and coin label are filled in
 * again. Only the payment sits behind the run's rewardPaid mark.
 */
#include "show/LevelFinishUI.h"

#include <string>

#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "platform/core/TypeRegistry.h"
#include "progress/HorseLevels.h"

void LevelFinishUI::OnActivate() {
    Game::GameManager* game = Game::GameManager::Instance();
    if (!game) return;
    game->isPlaying = false;
    if (!game->rewardPaid()) {
        // Marked before anything is paid, so that a panel reopened during the payment finds it
        // done.
        game->MarkRewardPaid();
        game->currentCoins(game->currentCoins() + game->NetReward());
        Game::HorseDataSO* horse = game->selectedHorseData();
        if (horse) horse->xp(horse->xp() + kXPReward);
        if (auto* stats = Game::StatsUIManager::Instance()) stats->UpdateUI();
        if (horse) Game::HorseLevels::AfterXPGrant(*horse);
    }
    const int32_t won = game->stars();
    // With two stars won, images 0 and 1 are switched on and later ones off.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->sceneObject()->SetActive(int32_t(i) < won);
    if (coinsText) coinsText->text("+" + std::to_string(game->NetReward()));
}

void RegisterLevelFinishUI(platform::TypeRegistry& registry) {
    platform::RegisterType<LevelFinishUI>(registry, "LevelFinishUI")
        .Base<platform::Component>()
        .Field("stars", &LevelFinishUI::stars)
        .Field("coinsText", &LevelFinishUI::coinsText)
        .Done();
}
