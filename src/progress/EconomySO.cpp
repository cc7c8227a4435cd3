/*
 * Looks up levels in the economy table and registers the table with its record types. LevelForXP
 * turns total XP into a 1-based level number, and Level turns such a number into its row, so
 * passing the result of the first to the second finds what that level pays. Both only read the
 * table, and they work by position in `levels`, which makes the order of its rows part of the
 * data.
 */
#include "progress/EconomySO.h"

#include "horse/HorseDataSO.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

// The last row whose xp is reached wins. With rows at 0, 100 and 250, an xp of 120 passes the
// second row only and gives level 2; exactly 250 gives level 3. There is no early exit, so the
// result is right only while xp rises from row to row.
int32_t EconomySO::LevelForXP(int32_t xp) const {
    int32_t level = 1;
    // Row 0 is never compared, so level 1 is the floor even for a negative xp or an empty table.
    for (size_t i = 1; i < levels.size(); ++i)
        if (xp >= levels[i].xp) level = int32_t(i) + 1;
    return level;
}

// The pointer leads into the `levels` vector itself, so it must not be kept across a change of
// that vector. Level 1 is index 0; in a table of 10 rows, 0 and 11 both give null, and callers
// have to test for it.
const LevelStep* EconomySO::Level(int32_t level) const {
    if (level < 1 || level > int32_t(levels.size())) return nullptr;
    return &levels[size_t(level) - 1];
}

namespace {
using E = EconomySO;
}  // namespace

// Pairs each field name with its member, first for the records and then for the asset that holds
// them. Renaming a C++ member leaves the registered name alone; changing the string changes the
// name under which the field is known.
void RegisterEconomySO(platform::TypeRegistry& registry) {
    platform::RegisterRecord<LevelStep>(registry, "Game::LevelStep")
        .Field("xp", &LevelStep::xp)
        .Field("coins", &LevelStep::coins)
        .Field("gems", &LevelStep::gems)
        .Field("tackModel", &LevelStep::tackModel)
        .Field("tackColour", &LevelStep::tackColour)
        .Done();
    platform::RegisterRecord<DailyReward>(registry, "Game::DailyReward")
        .Field("coins", &DailyReward::coins)
        .Field("gems", &DailyReward::gems)
        .Field("tackColour", &DailyReward::tackColour)
        .Done();
    platform::RegisterRecord<CareScene>(registry, "Game::CareScene")
        .Field("health", &CareScene::health)
        .Field("love", &CareScene::love)
        .Field("energy", &CareScene::energy)
        .Done();
    platform::RegisterRecord<RoundCosts>(registry, "Game::RoundCosts")
        .Field("health", &RoundCosts::health)
        .Field("love", &RoundCosts::love)
        .Field("energy", &RoundCosts::energy)
        .Field("fences", &RoundCosts::fences)
        .Done();
    // Here `levels` is a path string, unlike the asset's own `levels` further down, which is the
    // table of level rows.
    platform::RegisterRecord<ChampionshipEconomy>(registry, "Game::ChampionshipEconomy")
        .Field("key", &ChampionshipEconomy::key)
        .Field("levels", &ChampionshipEconomy::levels)
        .Field("coinsPerStar", &ChampionshipEconomy::coinsPerStar)
        .Field("rounds", &ChampionshipEconomy::rounds)
        .Done();
    platform::RegisterRecord<HorsePrice>(registry, "Game::HorsePrice")
        .Field("horse", &HorsePrice::horse)
        .Field("price", &HorsePrice::price)
        .Done();
    platform::RegisterRecord<ShopPrice>(registry, "Game::ShopPrice")
        .Field("item", &ShopPrice::item)
        .Field("coins", &ShopPrice::coins)
        .Field("gems", &ShopPrice::gems)
        .Done();
    platform::RegisterRecord<AdRewards>(registry, "Game::AdRewards")
        .Field("gems", &AdRewards::gems)
        .Field("coins", &AdRewards::coins)
        .Field("energy", &AdRewards::energy)
        .Done();
    platform::RegisterType<E>(registry, "Game::EconomySO")
        .Base<platform::DataAsset>()
        .Field("levels", &E::levels)
        .Field("hungerSecondsPerPoint", &E::hungerSecondsPerPoint)
        .Field("cleanlinessSecondsPerPoint", &E::cleanlinessSecondsPerPoint)
        .Field("energySecondsPerPoint", &E::energySecondsPerPoint)
        .Field("energyRefillLimit", &E::energyRefillLimit)
        .Field("awaySecondsCap", &E::awaySecondsCap)
        .Field("hungryFrom", &E::hungryFrom)
        .Field("dirtyBelow", &E::dirtyBelow)
        .Field("needPaysFrom", &E::needPaysFrom)
        .Field("careCoins", &E::careCoins)
        .Field("careLove", &E::careLove)
        .Field("dailyRewards", &E::dailyRewards)
        .Field("championships", &E::championships)
        .Field("horses", &E::horses)
        .Field("shop", &E::shop)
        .Field("careScene", &E::careScene)
        .Field("tackUnlockGems", &E::tackUnlockGems)
        .Field("adRewards", &E::adRewards)
        .Field("xpPerRound", &E::xpPerRound)
        .Done();
}

}  // namespace Game
