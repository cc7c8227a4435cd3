// EconomySO: the one table of the game's economy (content/assets/economy/
// Economy.json): the level table, how fast needs grow and energy comes back,
// what care and the daily calendar pay. Every component that pays or times
// something of the progression reads it through its `economy` reference, and
// scripts/simulate-economy plays a player's days from the same file, so a
// change of balance is one edit here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/DataAsset.h"

namespace Game {

class HorseDataSO;

// A level: the total XP that reaches it and what reaching it pays. An index
// of -1 unlocks nothing.
struct LevelStep {
    int32_t xp = 0;
    int32_t coins = 0;
    int32_t gems = 0;
    int32_t tackModel = -1;   // into the tack models (customisation/TackModels)
    int32_t tackColour = -1;  // into the tack colours (customisation/TackColours)
    bool operator==(const LevelStep&) const = default;
};

// One day of the seven-day calendar.
struct DailyReward {
    int32_t coins = 0;
    int32_t gems = 0;
    int32_t tackColour = -1;  // an item of the tack colours, when not owned yet
    bool operator==(const DailyReward&) const = default;
};

// The stats a care scene gives the horse (what its wiring grants).
struct CareScene {
    int32_t health = 0;
    int32_t love = 0;
    int32_t energy = 0;
    bool operator==(const CareScene&) const = default;
};

// A round's entry costs and its number of fences.
struct RoundCosts {
    int32_t health = 0;
    int32_t love = 0;
    int32_t energy = 0;
    int32_t fences = 0;
    bool operator==(const RoundCosts&) const = default;
};

// A championship: what a star pays and its rounds, as the show generators
// write them into the level records and level prefabs.
struct ChampionshipEconomy {
    std::string key;
    std::string levels;  // the level list's asset path (a path, not a reference: the
                         // list's level prefabs hold the horse, which holds this table)
    int32_t coinsPerStar = 0;
    std::vector<RoundCosts> rounds;
    bool operator==(const ChampionshipEconomy&) const = default;
};

struct HorsePrice {
    platform::Ref<HorseDataSO> horse;
    int32_t price = 0;
    bool operator==(const HorsePrice&) const = default;
};

// A shop item of the main menu, by its path there.
struct ShopPrice {
    std::string item;
    int32_t coins = 0;
    int32_t gems = 0;
    bool operator==(const ShopPrice&) const = default;
};

struct AdRewards {
    int32_t gems = 0;
    int32_t coins = 0;
    int32_t energy = 0;
    bool operator==(const AdRewards&) const = default;
};

class EconomySO : public platform::DataAsset {
  public:
    // ---- Levels: levels[0] is level 1 (xp 0); xp rises from one to the next
    std::vector<LevelStep> levels;

    // ---- Needs over real time (seconds of the calendar clock per point)
    int32_t hungerSecondsPerPoint = 864;       // 0 (fed) .. 100 (starving)
    int32_t cleanlinessSecondsPerPoint = 1296;  // 100 (clean) .. 0 (filthy)
    int32_t energySecondsPerPoint = 360;       // energy comes back ...
    int32_t energyRefillLimit = 100;           // ... up to this
    int32_t awaySecondsCap = 172800;           // time away counts up to this
    int32_t hungryFrom = 50;                   // the horse looks hungry from here
    int32_t dirtyBelow = 50;                   // and dirty below this cleanliness
    int32_t needPaysFrom = 20;                 // meeting a need this big or more pays
    int32_t careCoins = 0;                     // paid when a care scene meets a need
    int32_t careLove = 0;

    // ---- The daily calendar, day 1 to 7
    std::vector<DailyReward> dailyRewards;

    // ---- Numbers authored where they are used; the content test holds them to these
    std::vector<ChampionshipEconomy> championships;  // written by the show generators
    std::vector<HorsePrice> horses;                  // the horse records' prices
    std::vector<ShopPrice> shop;                     // the menu's Buyables
    CareScene careScene;                             // the Grooming scene's grants
    int32_t tackUnlockGems = 0;                      // the dress-up screen's price of a locked item
    AdRewards adRewards;                             // what a rewarded video pays
    int32_t xpPerRound = 0;                          // what the finish panel pays

    // The level that `xp` reaches (1 when the table is empty or xp below level 2).
    int32_t LevelForXP(int32_t xp) const;
    // The step of `level` (1-based), or nothing outside the table.
    const LevelStep* Level(int32_t level) const;
};

}  // namespace Game
