/*
 * Adds a reward to the GameManager's coins and gems, then has the statistics bar show it if the
 * scene has one.
 */
#include "progress/Rewards.h"

#include "horse/GameManager.h"
#include "horse/GameUtils.h"
#include "horse/StatsUIManager.h"
#include "platform/scene/Engine.h"

namespace Game {

void PayWallet(int32_t coins, int32_t gems) {
    platform::Engine& engine = platform::Engine::Get();
    GameManager* wallet = engine.FindFirst<GameManager>();
    if (!wallet) return;
    wallet->currentCoins(SaturatingAdd(wallet->currentCoins(), coins));
    wallet->currentGems(SaturatingAdd(wallet->currentGems(), gems));
    StatsUIManager* stats = engine.FindFirst<StatsUIManager>();
    if (!stats) return;
    // An amount of 0 plays nothing, so a reward of coins alone leaves the gems still.
    if (coins > 0) stats->PlayCoinAnimation();
    if (gems > 0) stats->PlayGemAnimation();
    stats->UpdateUI();
}

}  // namespace Game
