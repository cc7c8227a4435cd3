#include "horse/GameUtils.h"

#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "horse/StatsUIManager.h"
#include "platform/core/TypeRegistry.h"
#include "progress/HorseLevels.h"

namespace Game {

namespace {

// The value is stored before the display is touched; without a display the
// stored value stands.
void Animate(void (StatsUIManager::*play)()) {
    if (StatsUIManager* stats = StatsUIManager::Instance()) {
        (stats->*play)();
        stats->UpdateUI();
    }
}

template <typename Read, typename Write>
void GrantStat(int32_t amount, Read read, Write write, void (StatsUIManager::*play)()) {
    GameManager* manager = GameManager::Instance();
    HorseDataSO* record = manager ? manager->selectedHorseData() : nullptr;
    if (!record) return;
    (record->*write)(SaturatingAdd((record->*read)(), amount));
    Animate(play);
}

using StatRead = int32_t (HorseDataSO::*)() const;
using StatWrite = void (HorseDataSO::*)(int32_t);

}  // namespace

void GameUtils::AddGems(int32_t amount) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->currentGems(SaturatingAdd(manager->currentGems(), amount));
    Animate(&StatsUIManager::PlayGemAnimation);
}

void GameUtils::AddCoins(int32_t amount) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    manager->currentCoins(SaturatingAdd(manager->currentCoins(), amount));
    Animate(&StatsUIManager::PlayCoinAnimation);
}

void GameUtils::AddXP(int32_t xp) {
    GrantStat(xp, StatRead(&HorseDataSO::xp), StatWrite(&HorseDataSO::xp),
              &StatsUIManager::PlayXPAnimation);
    GameManager* manager = GameManager::Instance();
    if (HorseDataSO* record = manager ? manager->selectedHorseData() : nullptr)
        HorseLevels::AfterXPGrant(*record);
}

void GameUtils::AddHealth(int32_t health) {
    GrantStat(health, StatRead(&HorseDataSO::health), StatWrite(&HorseDataSO::health),
              &StatsUIManager::PlayHealthAnimation);
}

void GameUtils::AddLove(int32_t love) {
    GrantStat(love, StatRead(&HorseDataSO::love), StatWrite(&HorseDataSO::love),
              &StatsUIManager::PlayLoveAnimation);
}

void GameUtils::AddEnergy(int32_t energy) {
    GrantStat(energy, StatRead(&HorseDataSO::energy), StatWrite(&HorseDataSO::energy),
              &StatsUIManager::PlayEnergyAnimation);
}

void GameUtils::UpdateStats() {
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
}

namespace {
const bool registered = platform::RegisterType<GameUtils>("Game::GameUtils")
                            .Base<platform::Component>()
                            .Operation("AddGems", &GameUtils::AddGems)
                            .Operation("AddCoins", &GameUtils::AddCoins)
                            .Operation("AddXP", &GameUtils::AddXP)
                            .Operation("AddHealth", &GameUtils::AddHealth)
                            .Operation("AddLove", &GameUtils::AddLove)
                            .Operation("AddEnergy", &GameUtils::AddEnergy)
                            .Operation("UpdateStats", &GameUtils::UpdateStats)
                            .Done();
}  // namespace

}  // namespace Game
