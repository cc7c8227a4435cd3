// EconomySO: the one table of the game's economy (content/assets/economy/
// Economy.json): the level table, how fast needs grow and energy comes back,
// what care and the daily calendar pay. Every component that pays or times
// something of the progression reads it through its `economy` reference, and
// scripts/simulate-economy plays a player's days from the same file, so a
// change of balance is one edit here.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/DataAsset.h"

namespace Game {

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

    // The level that `xp` reaches (1 when the table is empty or xp below level 2).
    int32_t LevelForXP(int32_t xp) const;
    // The step of `level` (1-based), or nothing outside the table.
    const LevelStep* Level(int32_t level) const;
};

}  // namespace Game
