#include "progress/EconomySO.h"

#include "platform/core/TypeRegistry.h"

namespace Game {

int32_t EconomySO::LevelForXP(int32_t xp) const {
    int32_t level = 1;
    for (size_t i = 1; i < levels.size(); ++i)
        if (xp >= levels[i].xp) level = int32_t(i) + 1;
    return level;
}

const LevelStep* EconomySO::Level(int32_t level) const {
    if (level < 1 || level > int32_t(levels.size())) return nullptr;
    return &levels[size_t(level) - 1];
}

namespace {
const bool registeredStep = platform::RegisterRecord<LevelStep>("Game::LevelStep")
                                .Field("xp", &LevelStep::xp)
                                .Field("coins", &LevelStep::coins)
                                .Field("gems", &LevelStep::gems)
                                .Field("tackModel", &LevelStep::tackModel)
                                .Field("tackColour", &LevelStep::tackColour)
                                .Done();
const bool registeredDay = platform::RegisterRecord<DailyReward>("Game::DailyReward")
                               .Field("coins", &DailyReward::coins)
                               .Field("gems", &DailyReward::gems)
                               .Field("tackColour", &DailyReward::tackColour)
                               .Done();
using E = EconomySO;
const bool registered = platform::RegisterType<E>("Game::EconomySO")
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
                            .Done();
}  // namespace

}  // namespace Game
