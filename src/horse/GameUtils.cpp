/*
 * Turns a kind of statistic and an amount into a stored change followed by its display. The Add
 * operations all go through Grant, which picks the getter, setter and animation for the kind and
 * hands them to GrantStat for the selected horse or to AddToWallet for the currencies. WouldChange
 * predicts the outcome of such a grant without writing, so its limits have to match those of the
 * setters.
 */
#include "horse/GameUtils.h"

#include "horse/GameManager.h"
#include "horse/HorseDataSO.h"
#include "horse/LevelRaiser.h"
#include "horse/StatsUIManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scene/Engine.h"

#include <algorithm>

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

// Reads, adds and writes through the record's own accessors, so the setter's limits apply: health
// 95 plus 10 is handed over as 105 and stored as 100. Without a selected horse nothing is written
// and no animation plays.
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
using WalletRead = int32_t (GameManager::*)() const;
using WalletWrite = void (GameManager::*)(int32_t);

// Same order as GrantStat, but on the manager itself, so it needs no selected horse. Taking 50
// from 30 coins passes -20 to the setter, which stores 0.
void AddToWallet(int32_t amount, int32_t (GameManager::*read)() const,
                 void (GameManager::*write)(int32_t), void (StatsUIManager::*play)()) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    (manager->*write)(SaturatingAdd((manager->*read)(), amount));
    Animate(play);
}

}  // namespace

void GameUtils::AddGems(int32_t amount) { Grant(StatType::Gems, amount); }
void GameUtils::AddCoins(int32_t amount) { Grant(StatType::Coins, amount); }
void GameUtils::AddXP(int32_t xp) { Grant(StatType::XP, xp); }
void GameUtils::AddHealth(int32_t health) { Grant(StatType::Health, health); }
void GameUtils::AddLove(int32_t love) { Grant(StatType::Love, love); }
void GameUtils::AddEnergy(int32_t energy) { Grant(StatType::Energy, energy); }

// The accessors are overloaded by name, and the casts to the Read and Write types choose between
// them.
void GameUtils::Grant(StatType stat, int32_t amount) {
    using S = StatsUIManager;
    switch (stat) {
        case StatType::Energy:
            GrantStat(amount, StatRead(&HorseDataSO::energy), StatWrite(&HorseDataSO::energy),
                      &S::PlayEnergyAnimation);
            break;
        case StatType::Health:
            GrantStat(amount, StatRead(&HorseDataSO::health), StatWrite(&HorseDataSO::health),
                      &S::PlayHealthAnimation);
            break;
        case StatType::Love:
            GrantStat(amount, StatRead(&HorseDataSO::love), StatWrite(&HorseDataSO::love),
                      &S::PlayLoveAnimation);
            break;
        case StatType::XP: {
            GrantStat(amount, StatRead(&HorseDataSO::xp), StatWrite(&HorseDataSO::xp),
                      &S::PlayXPAnimation);
            // GrantStat does not hand back the record, so it is looked up again here. The new XP
            // is already stored by now, which lets the raiser work from the updated total.
            GameManager* manager = GameManager::Instance();
            HorseDataSO* record = manager ? manager->selectedHorseData() : nullptr;
            platform::Engine* engine = platform::Engine::Current();
            // Without a record or an engine the search is skipped and raiser is null. Raise is
            // called after every XP grant, negative amounts included.
            if (LevelRaiser* raiser = record && engine ? engine->FindFirst<LevelRaiser>() : nullptr)
                raiser->Raise(*record);
            break;
        }
        case StatType::Coins:
            AddToWallet(amount, WalletRead(&GameManager::currentCoins),
                        WalletWrite(&GameManager::currentCoins), &S::PlayCoinAnimation);
            break;
        case StatType::Gems:
            AddToWallet(amount, WalletRead(&GameManager::currentGems),
                        WalletWrite(&GameManager::currentGems), &S::PlayGemAnimation);
            break;
        case StatType::Level: break;
    }
}

bool GameUtils::WouldChange(StatType stat, int32_t amount) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    // Repeats the setter's arithmetic and compares the result with the present value. Love at 98
    // plus 5 ends at 100 and counts as a change; at 100 the same grant does not. A stored value
    // outside the limits counts as a change even for an amount of 0, because writing would pull it
    // back in.
    const auto changes = [amount](int32_t now, int32_t low, int32_t high) {
        return std::clamp(SaturatingAdd(now, amount), low, high) != now;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The wallet is answered before the record is looked up, so it works with no horse selected.
    if (stat == StatType::Coins) return changes(manager->currentCoins(), 0, kMax);
    if (stat == StatType::Gems) return changes(manager->currentGems(), 0, kMax);
    HorseDataSO* record = manager->selectedHorseData();
    if (!record) return false;
    // Energy and XP have no limits of their own, so apart from an amount of 0 a grant changes
    // nothing only when the value already sits at an end of int32.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    switch (stat) {
        case StatType::Health: return changes(record->health(), 0, 100);
        case StatType::Love: return changes(record->love(), 0, 100);
        case StatType::Energy: return changes(record->energy(), kMin, kMax);
        case StatType::XP: return changes(record->xp(), kMin, kMax);
        // Level lands here, in line with Grant, which ignores it.
        default: return false;
    }
}

void GameUtils::UpdateStats() {
    if (StatsUIManager* stats = StatsUIManager::Instance()) stats->UpdateUI();
}

// Grant and WouldChange are not registered here; the operations cover the fixed kinds and the
// refresh.
void RegisterGameUtils(platform::TypeRegistry& registry) {
    platform::RegisterType<GameUtils>(registry, "Game::GameUtils")
        .Base<platform::Component>()
        .Operation("AddGems", &GameUtils::AddGems)
        .Operation("AddCoins", &GameUtils::AddCoins)
        .Operation("AddXP", &GameUtils::AddXP)
        .Operation("AddHealth", &GameUtils::AddHealth)
        .Operation("AddLove", &GameUtils::AddLove)
        .Operation("AddEnergy", &GameUtils::AddEnergy)
        .Operation("UpdateStats", &GameUtils::UpdateStats)
        .Done();
}

}  // namespace Game
